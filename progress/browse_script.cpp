/*
 * Adds the `tile` target and the `tile` and `icon` expectations to the script driver. Target and
 * expectation both resolve a name through FindTile, which walks the live objects of the lists, so
 * they agree on which tile a name means. The tile check then sums up the visible parts in a phrase
 * such as "solved with picture" and compares the wanted word with its start or end, so the phrases
 * and the comparisons have to change together.
 */
#include "progress/browse_script.h"

#include <string>

#include "engine/object.h"
#include "engine/script_driver.h"
#include "progress/puzzle_selection_ui.h"
#include "progress/puzzle_set_selection_ui.h"
#include "progress/puzzle_set_template.h"
#include "progress/puzzle_template.h"
#include "progress/model/picture_store.h"
#include "progress/model/puzzle_choice.h"
#include "shell/icons.h"

namespace tess {

namespace {

using Args = eng::ScriptDriver::Args;

bool Shown(const eng::Object* o) { return o && o->activeInHierarchy(); }

struct Found {
  PuzzleSetTemplate* set = nullptr;
  PuzzleTemplate* puzzle = nullptr;
  eng::Object* object = nullptr;
};

// Puzzle tiles are named "SET/PUZZLE" after the list's set, set tiles by their set's name.
Found FindTile(const std::string& name, std::string& why) {
  Found f;
  // A list whose destruction is pending counts as closed, although its instance still resolves.
  if (PuzzleSelection_UI* list = PuzzleSelection_UI::instance.Get(); list && !list->gameObject()->IsDestroyPending()) {
    PuzzleChoice* choice = PuzzleChoice::Current();
    // Without a current choice or container the set stays empty, and a tile named "Cat" then
    // compares as "/Cat".
    const std::string set = choice && choice->puzzleContainer ? choice->puzzleContainer->name : std::string();
    for (const auto& ref : list->puzzlesRectTransforrmLIST)
      if (eng::Object* o = ref.Get(); o && set + "/" + o->name == name) {
        f.object = o;
        f.puzzle = o->GetComponent<PuzzleTemplate>();
        return f;
      }
  }
  if (PuzzleSETSelection_UI* list = PuzzleSETSelection_UI::instance.Get();
      list && !list->gameObject()->IsDestroyPending()) {
    for (const auto& ref : list->setsList) {
      eng::Object* o = ref.Get();
      if (!o) continue;
      // The set's name is what follows the first underscore: "3_Wild_Cats" answers to "Wild_Cats".
      // The npos test matters because npos + 1 wraps to 0, which would compare the whole name of
      // an object without an underscore.
      const size_t cut = o->name.find('_');
      if (cut != std::string::npos && o->name.substr(cut + 1) == name) {
        f.object = o;
        f.set = o->GetComponent<PuzzleSetTemplate>();
        return f;
      }
    }
  }
  why = "no tile \"" + name + "\" in an open list";
  return f;
}

std::string PuzzleState(const PuzzleTemplate& t) {
  // The tick outranks the unlock cost, so a tile showing both is solved. "open" is the fallback
  // when neither is active in the hierarchy, which includes a tile under an inactive parent.
  std::string state = Shown(t.tickImage.Get()) ? "solved" : Shown(t.unlockCost.Get()) ? "locked" : "open";
  const eng::Image* picture = t.puzzleCompleteImage.Get();
  const bool pictured = picture && Shown(picture->gameObject()) && picture->sprite;
  return state + (pictured ? " with picture" : " without picture");
}

std::string SetState(const PuzzleSetTemplate& t) {
  std::string state = Shown(t.tickImage.Get()) ? "solved" : "unsolved";
  const eng::Image* icon = t.puzzleSetIcon.Get();
  // The question icon stands for a missing picture. Unlike a puzzle's picture, the icon's own
  // visibility is not looked at.
  const bool pictured = icon && icon->sprite && icon->sprite != look::IconSprite(look::Icon::Question);
  return state + (pictured ? " with picture" : " without picture");
}

}  // namespace

void RegisterBrowseScript() {
  eng::ScriptDriver::RegisterTarget("tile", 1, [](eng::Engine&, const Args& args, std::string& why) -> eng::Object* {
    return FindTile(args[0], why).object;
  });

  eng::ScriptDriver::Expectation tile;
  tile.validate = [](const Args& args) -> std::string {
    // The words are accepted for both kinds of tile, though "locked" and "open" can hold only for
    // puzzles and "unsolved" only for sets.
    static const char* kStates[] = {"locked", "open", "solved", "unsolved", "picture", "no-picture"};
    if (args.size() == 2)
      for (const char* s : kStates)
        if (args[1] == s) return "";
    return "usage: expect tile SET|SET/PUZZLE locked|open|solved|unsolved|picture|no-picture";
  };
  tile.check = [](eng::Engine&, const Args& args) {
    std::string why;
    Found f = FindTile(args[0], why);
    if (!f.object) return eng::ScriptCheck::Failed("tile " + args[0] + " " + args[1], why);
    // An object that matched by name but has neither template gives "no tile look", which fails
    // every accepted word, "no-picture" included.
    const std::string seen = f.puzzle ? PuzzleState(*f.puzzle) : f.set ? SetState(*f.set) : std::string("no tile look");
    const std::string& want = args[1];
    bool held;
    // The picture words test the end of the phrase and the state words its start. Searching
    // anywhere instead would let "solved" hold for "unsolved with picture".
    if (want == "picture") held = seen.ends_with(" with picture");
    else if (want == "no-picture") held = seen.ends_with(" without picture");
    else held = seen.starts_with(want + " ");
    if (held) return eng::ScriptCheck::Held();
    return eng::ScriptCheck::Failed("tile " + args[0] + " " + want, seen);
  };
  eng::ScriptDriver::RegisterExpectation("tile", std::move(tile));

  // `expect icon TARGET stored|none`: the Image on the object shows a stored puzzle picture.
  eng::ScriptDriver::Expectation picture;
  picture.validate = [](const Args& args) -> std::string {
    if (args.size() == 2 && (args[1] == "stored" || args[1] == "none")) return "";
    return "usage: expect icon TARGET stored|none";
  };
  picture.check = [](eng::Engine& engine, const Args& args) {
    eng::Object* o = engine.Find(args[0]);
    const eng::Image* image = o ? o->GetComponent<eng::Image>() : nullptr;
    // A missing object or Image fails both words, so "none" still needs an Image to look at.
    if (!image) return eng::ScriptCheck::Failed("icon " + args[0] + " " + args[1], "no image there");
    // A stored picture is recognised by its sprite measuring kPictureSide both ways; on an
    // inactive object it counts as none.
    const bool stored = image->sprite && image->sprite->width == PictureStore::kPictureSide &&
                        image->sprite->height == PictureStore::kPictureSide && o->activeInHierarchy();
    if (stored == (args[1] == "stored")) return eng::ScriptCheck::Held();
    return eng::ScriptCheck::Failed("icon " + args[0] + " " + args[1], stored ? "a stored picture" : "none");
  };
  eng::ScriptDriver::RegisterExpectation("icon", std::move(picture));
}

}  // namespace tess
