#include "progress/list_pictures.h"

#include <list>
#include <unordered_map>
#include <utility>

#include "engine/engine.h"

namespace tess {

namespace {

struct Kept {
  std::list<std::pair<std::string, eng::SpritePtr>> order;  // most recent first
  std::unordered_map<std::string, decltype(order)::iterator> byKey;
};

Kept& kept() {
  static Kept k;
  return k;
}

eng::SpritePtr LoadStored(const std::string& /*name*/) { return nullptr; }

}  // namespace

eng::SpritePtr ListPictures::Picture(const std::string& name) {
  // Keyed by the data directory too: tests run several in one process.
  const std::string key = eng::Engine::Current().dataDirectory() + '\n' + name;
  Kept& k = kept();
  if (auto it = k.byKey.find(key); it != k.byKey.end()) {
    k.order.splice(k.order.begin(), k.order, it->second);
    return it->second->second;
  }
  eng::SpritePtr sprite = LoadStored(name);
  if (!sprite) return nullptr;
  k.order.emplace_front(key, sprite);
  k.byKey[key] = k.order.begin();
  if (k.order.size() > kKept) {
    k.byKey.erase(k.order.back().first);
    k.order.pop_back();
  }
  return sprite;
}

std::optional<std::string> ListPictures::FirstLineOfMode(const std::string& /*mode*/) { return std::nullopt; }

std::optional<std::string> ListPictures::LineOfSet(const std::string& /*set*/) { return std::nullopt; }

void ListPictures::Forget() {
  kept().order.clear();
  kept().byKey.clear();
}

}  // namespace tess
