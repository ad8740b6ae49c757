/*
 * Turns names into sprites through a cache shared by the whole process, and works out which name
 * stands for a mode or a set. Picture is where a sprite is decoded and the cache filled; the queue
 * looks in the cache first and then goes through Picture as well. The name lookups return nullopt
 * when there is nothing to show, so a caller can try another source. The cache takes no lock and
 * expects its callers on one thread.
 */
#include "progress/list_pictures.h"

#include <algorithm>
#include <list>
#include <unordered_map>
#include <utility>

#include "content/content_error.h"
#include "content/puzzle_container.h"
#include "engine/files.h"
#include "engine/resources.h"
#include "progress/model/picture_store.h"
#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "progress/keys/progress_keys.h"
#include "progress/model/txt_operations.h"

namespace tess {

namespace {

// A recency list and an index into it, changed together: byKey holds list iterators, which stay
// valid while other nodes come and go, so an entry must be erased along with its node.
struct Kept {
  std::list<std::pair<std::string, eng::SpritePtr>> order;  // most recent first
  std::unordered_map<std::string, decltype(order)::iterator> byKey;
};

Kept& kept() {
  static Kept k;
  return k;
}


}  // namespace

eng::SpritePtr ListPictures::Picture(const std::string& name) {
  // Keyed by the data directory too: tests run several in one process.
  const std::string key = eng::Engine::Current().dataDirectory() + '\n' + name;
  Kept& k = kept();
  if (auto it = k.byKey.find(key); it != k.byKey.end()) {
    // Relinks the node at the front without copying it, so the iterator in byKey stays valid.
    k.order.splice(k.order.begin(), k.order, it->second);
    return it->second->second;
  }
  eng::SpritePtr sprite = PictureStore::Load(name);
  if (!sprite) return nullptr;
  k.order.emplace_front(key, sprite);
  k.byKey[key] = k.order.begin();
  // The 129th picture pushes out the one at the back. Its index entry goes first, because the key
  // is read from the node that pop_back destroys.
  if (k.order.size() > kKept) {
    k.byKey.erase(k.order.back().first);
    k.order.pop_back();
  }
  return sprite;
}

std::string ListPictures::PuzzlePictureName(const std::string& set, const std::string& puzzle) {
  const std::string path = eng::Engine::Current().store().GetString(ProgressKeys::path_of_difficulty, "");
  return ProgressKeys::ModeWord(path) + "_" + PictureStore::PictureName(set, puzzle);
}

std::optional<std::string> ListPictures::FirstLineOfMode(const std::string& mode) {
  TXT_Operations* record = TXT_Operations::instance.Get();
  if (!record) return std::nullopt;
  // By the line's own mode field: a Medium set named "Easy Animals" is no Easy puzzle.
  for (const std::string& line : record->namesOfFirstCompleteddPuzzles)
    if (line.size() > mode.size() && line.compare(0, mode.size(), mode) == 0 && line[mode.size()] == '_') return line;
  return std::nullopt;
}

std::optional<std::string> ListPictures::FirstSolvedOfMode(const std::string& folder, const std::string& mode) {
  // No picture stored at all (a new player): no set file needs reading.
  const std::string directory = PictureStore::PictureDirectory();
  if (directory.empty() || eng::files::ListFiles(directory).empty()) return std::nullopt;
  eng::Engine& engine = eng::Engine::Current();
  for (const std::string& resource : engine.resources().ListFolder(folder)) {
    // The try sits inside the loop, so a set that fails to load is skipped and the search goes on
    // with the next one.
    try {
      const PuzzleContainer set = PuzzleContainer::Load(engine.resources(), folder + resource);
      for (const Puzzle& puzzle : set.puzzleArr) {
        const std::string picture = PictureStore::PictureName(set.name, puzzle.name);
        if (PictureStore::Has(picture)) return mode + "_" + picture;
      }
    } catch (const ContentError&) {
      // A set the lists cannot show either stands for nothing here.
    }
  }
  return std::nullopt;
}

std::optional<std::string> ListPictures::LineOfSet(const std::string& set) {
  TXT_Operations* record = TXT_Operations::instance.Get();
  if (!record) return std::nullopt;
  const int k = record->GetImageForSetTemplateIndex(set);
  if (k < 0 || static_cast<size_t>(k) >= record->namesOfFirstCompleteddPuzzles.size()) return std::nullopt;
  return record->namesOfFirstCompleteddPuzzles[static_cast<size_t>(k)];
}

void ListPictures::Queue::Add(size_t tileIndex, std::string name, Show show) {
  const std::string key = eng::Engine::Current().dataDirectory() + '\n' + name;
  Kept& k = kept();
  if (auto it = k.byKey.find(key); it != k.byKey.end()) {
    show(Picture(name));
    return;
  }
  waiting_.push_back({tileIndex, std::move(name), std::move(show)});
}

void ListPictures::Queue::Load(size_t count, size_t focus) {
  // Tile indexes are unsigned, so the smaller is taken from the larger: with focus 5, tile 3 is 2
  // away and tile 8 is 3 away, where 3 - 5 would wrap to a huge number.
  auto distance = [focus](const Waiting& w) { return w.tile > focus ? w.tile - focus : focus - w.tile; };
  while (count-- > 0 && !waiting_.empty()) {
    auto next = std::min_element(waiting_.begin(), waiting_.end(),
                                 [&](const Waiting& a, const Waiting& b) { return distance(a) < distance(b); });
    // The entry leaves the queue before its callback runs, so `show` may add to the queue. A name
    // without a stored picture uses up one of `count` and is not tried again.
    Waiting w = std::move(*next);
    waiting_.erase(next);
    if (eng::SpritePtr picture = Picture(w.name)) w.show(std::move(picture));
  }
}

void ListPictures::Forget() {
  kept().order.clear();
  kept().byKey.clear();
}

}  // namespace tess
