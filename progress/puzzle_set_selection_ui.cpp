/*
 * Lists the sets of the stored mode as tiles and opens the one pressed. Start reads the mode's
 * folder, and LoadAllPuzzleSetsInSelectedMode loads its files into PuzzleChoice, builds the tiles
 * and starts the scroll. A set's index in puzzleSetsInFolder_Arr is also the number in its tile's
 * name, which ShowPuzzlesPanel reads back on a press. That method then hands over to
 * PuzzleSelection_UI, while LoadPuzzlesInSet makes the set current for it. Icons arrive through a
 * queue that Update keeps draining.
 */
#include "progress/puzzle_set_selection_ui.h"

#include <stdexcept>

#include "content/content_error.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "progress/list_pictures.h"
#include "progress/list_scroll.h"
#include "progress/main_menu_ui.h"
#include "progress/model/puzzle_choice.h"
#include "progress/keys/progress_keys.h"
#include "progress/puzzle_selection_ui.h"
#include "progress/puzzle_set_template.h"
#include "shell/sound_manager.h"

namespace tess {

namespace {

// One row per mode that has a completion message; mode must equal what ProgressKeys::ModeWord
// returns for the folder path. The tutorial has no row, as it is handled apart.
struct ModeMessage {
  const char* mode;
  const char* heading;
  const char* body;
};
// The Medium body names the Medium puzzles (the Hard puzzles are another mode's).
constexpr ModeMessage kModeMessages[] = {
    {"Easy", "Easy Complete!",
     "You have completed all the Easy Puzzles. Try a harder difficulty or come back soon for more Easy Puzzles."},
    {"Medium", "Medium Complete!",
     "You have completed all the Medium Puzzles. Try a harder difficulty or come back soon for more Medium Puzzles!"},
    {"Hard", "Hard Complete!", "You have completed all the Hard Puzzles. Come back soon for more Hard Puzzles!"},
};

}  // namespace

void PuzzleSETSelection_UI::Start() {
  if (eng::Object* p = setCompletePanel.Get()) p->SetActive(false);
  path = engine().store().GetString(ProgressKeys::path_of_difficulty, "");
  if (eng::Text* t = puzzleTypeText.Get()) t->text = ProgressKeys::ModeWord(path);
  LoadAllPuzzleSetsInSelectedMode();
  // Must follow the load, because it opens set 0 of the list just filled. If no set was loaded,
  // ShowPuzzlesPanel logs that and this list stays open.
  if (TutorialRunning()) ShowPuzzlesPanel(true);
}

void PuzzleSETSelection_UI::OnBackButtonPressed() { CloseNavigating<MainMenu_UI>(); }

void PuzzleSETSelection_UI::OnNextPanel() { engine().Destroy(gameObject()); }

void PuzzleSETSelection_UI::OnClick_CloseSetCompletePanel() {
  PlayButtonSound();
  if (eng::Object* p = setCompletePanel.Get()) p->SetActive(false);
}

// Rebuilds the loaded sets from the folder in one pass, counting the solved ones and noting the
// first unsolved as it goes. Sets are loaded even when there is no grid to show them in.
void PuzzleSETSelection_UI::LoadAllPuzzleSetsInSelectedMode() {
  PuzzleChoice* choice = PuzzleChoice::Current();
  if (!choice) return;
  eng::KeyValueStore& store = engine().store();
  choice->puzzleSetsInFolder_Arr.clear();
  // Sorted by file name: the tiles come in the same order on every machine.
  res = engine().resources().ListFolder(path);
  int solved = 0, firstUnsolved = -1;
  eng::Object* grid = gridView.Get();
  for (const std::string& resource : res) {
    std::shared_ptr<PuzzleContainer> container;
    try {
      // Path and file name are joined with nothing between them, so the stored path has to bring
      // its own separator.
      container = std::make_shared<PuzzleContainer>(PuzzleContainer::Load(engine().resources(), path + resource));
    } catch (const ContentError& e) {
      // One bad file costs its own tile, not the whole list.
      eng::Log::Error(std::string("set list: left out: ") + e.what());
      continue;
    }
    // Set names key the progress: a second file of the mode with the same name would share it.
    bool nameTaken = false;
    for (const auto& loaded : choice->puzzleSetsInFolder_Arr) nameTaken = nameTaken || loaded->name == container->name;
    if (nameTaken) {
      eng::Log::Error("set list: left out " + path + resource + ": its set name \"" + container->name +
                      "\" is already taken by another set of the mode");
      continue;
    }
    // Done before the tile is built, so the total in its count covers just the puzzles that
    // remain.
    for (const std::string& why : container->LeaveOutUnplayable()) eng::Log::Error("set list: left out " + why);
    // Taken after the rejections above, so numbers have no holes: of three files with the second
    // unreadable, the first and third become 0 and 1.
    const int i = static_cast<int>(choice->puzzleSetsInFolder_Arr.size());
    choice->puzzleSetsInFolder_Arr.push_back(container);
    const std::string& S = container->name;
    if (!grid) continue;
    eng::Object* tileObject = engine().Instantiate(puzzleSetTemplate, grid);
    // ShowPuzzlesPanel gets the index back from the digits before the first underscore. Digits or
    // underscores in the set's own name come after it and do no harm.
    tileObject->name = std::to_string(i) + "_" + S;
    tileObject->rect.anchorMin = {0, 0};
    tileObject->rect.anchorMax = {1, 0};
    tileObject->rect.pivot = {0.5f, 0};
    // Tile 2 starts at 24 + 2 * 244 = 512. The anchors stretch the tile across the content, and
    // the negative width in the next line leaves 24 units free on each side.
    tileObject->rect.anchoredPosition = {0, kContentPad + static_cast<float>(i) * (kTileHeight + kTileGap)};
    tileObject->rect.sizeDelta = {-2 * kContentPad, kTileHeight};
    setsList.emplace_back(tileObject);
    auto* tile = tileObject->GetComponent<PuzzleSetTemplate>();
    if (store.GetInt(ProgressKeys::IsSetSolved(S), 0) == 1) {
      ++solved;
      if (tile)
        if (eng::Object* marker = tile->SolvedMarker()) marker->SetActive(true);
    } else if (firstUnsolved == -1) {
      firstUnsolved = i;
    }
    if (tile) {
      // A set without a picture line keeps the question icon its template was built with.
      if (auto line = ListPictures::LineOfSet(S)) {
        // The callback runs later, so it holds its own Ref to the icon and does nothing if the
        // tile has gone by then.
        eng::Ref<eng::Image> icon = tile->puzzleSetIcon;
        pictures_.Add(static_cast<size_t>(i), *line, [icon](eng::SpritePtr picture) {
          if (eng::Image* image = icon.Get()) {
            image->sprite = std::move(picture);
            image->color = eng::Color::White();
          }
        });
      }
      // The set must already be in puzzleSetsInFolder_Arr, as GetCompletedPuzzlesCount looks it up
      // there by index.
      tile->SetUnlockedStats(S, std::to_string(GetCompletedPuzzlesCount(i)) + "/" +
                                    std::to_string(container->puzzleArr.size()));
    }
    if (auto* button = tileObject->GetComponent<eng::Button>()) {
      eng::Ref<PuzzleSETSelection_UI> self(this);
      button->onClick.Add("PuzzleSETSelection_UI.ShowPuzzlesPanel(false)", [self] {
        if (self) self->ShowPuzzlesPanel(false);
      });
    }
    // The first set is open from the start and gets no unlock animation. The others are marked
    // when first listed, so a set gets its turn once. There is room for one tile: with sets 1 to 4
    // new together, all four are marked and tile 4 is the one animated.
    if (i > 0 && store.GetInt(ProgressKeys::HasPlayedUnlockAnim(S), 0) == 0) {
      store.SetInt(ProgressKeys::HasPlayedUnlockAnim(S), 1);
      positionForUnlockAnim = tileObject;
    }
  }
  const size_t count = choice->puzzleSetsInFolder_Arr.size();
  // Three sets need 48 + 3 * 244 - 24 = 756 units: padding at both ends and no gap after the last
  // tile.
  if (grid)
    grid->rect.sizeDelta = {grid->rect.sizeDelta.x,
                            2 * kContentPad + static_cast<float>(count) * (kTileHeight + kTileGap) - kTileGap};
  if (eng::Text* t = setSolvedCount.Get()) t->text = std::to_string(solved) + "/" + std::to_string(count);

  // A folder with no sets has nothing to be complete: no message for it.
  if (count > 0 && static_cast<size_t>(solved) == count) {
    const std::string mode = ProgressKeys::ModeWord(store.GetString(ProgressKeys::path_of_difficulty, ""));
    if (mode == "Tutorial") {
      store.SetInt(ProgressKeys::Tutorial_isContainerSolved_Displayed, 1);
    } else {
      for (const ModeMessage& m : kModeMessages) {
        if (mode != m.mode) continue;
        if (eng::Text* t = headingTxt.Get()) t->text = m.heading;
        if (eng::Text* t = dataTxt.Get()) t->text = m.body;
        const std::string key = ProgressKeys::ContainerSolvedDisplayed(mode);
        // The stored flag keeps the message from coming up again on later visits to a finished
        // mode.
        if (store.GetInt(key, 0) == 0) {
          if (eng::Object* p = setCompletePanel.Get()) p->SetActive(true);
          store.SetInt(key, 1);
        }
      }
    }
  }

  // setsList has one entry for each loaded set when there is a grid and is empty otherwise, so the
  // plan is made from its size and not from the set count.
  const auto plan = ListScroll::PlanFor(setsList.size(), firstUnsolved);
  if (plan)
    if (eng::Object* target = setsList[plan->target].Get()) SnapTo(*target, plan->goToEND, plan->duration);
  // The screenful the list scrolls to gets its pictures now, the rest over the next frames.
  pictures_.Load(ListPictures::kFirstFrame / 2, plan ? plan->target + 3 : 3);
}

void PuzzleSETSelection_UI::Update() {
  if (!pictures_.empty()) pictures_.Load(ListPictures::kPerFrame, TileInView());
}

// Counts the tiles scrolled past and adds three to reach towards the middle. A content position of
// -756 gives 732 / 244 = 3 tiles, so 6. No content panel, or no scroll yet, gives 3.
size_t PuzzleSETSelection_UI::TileInView() const {
  const eng::Object* content = contentPanel.Get();
  const float scrolled = content ? -content->rect.anchoredPosition.y - kContentPad : 0;
  const float top = scrolled > 0 ? scrolled / (kTileHeight + kTileGap) : 0;
  return static_cast<size_t>(top) + 3;
}

// Counts from the stored progress on each call; an index outside the loaded sets gives 0.
int PuzzleSETSelection_UI::GetCompletedPuzzlesCount(int indexOfpuzzleSet) const {
  PuzzleChoice* choice = PuzzleChoice::Current();
  if (!choice || indexOfpuzzleSet < 0 || static_cast<size_t>(indexOfpuzzleSet) >= choice->puzzleSetsInFolder_Arr.size())
    return 0;
  const PuzzleContainer& set = *choice->puzzleSetsInFolder_Arr[static_cast<size_t>(indexOfpuzzleSet)];
  int count = 0;
  for (const Puzzle& p : set.puzzleArr)
    if (engine().store().GetInt(ProgressKeys::IsComplete(set.name, p.name), 0) == 1) ++count;
  return count;
}

// Characters other than digits are skipped, so "a1b2_x" gives 12 and a minus sign is lost. The
// size test after each digit keeps the value far from overflowing long long and makes the cast to
// int exact. The negative result for "none" fails the index check in ShowPuzzlesPanel.
int PuzzleSETSelection_UI::ExtractNumber(std::string_view s) {
  constexpr int kNone = -10000;
  long long value = 0;
  bool any = false;
  for (char c : s) {
    if (c == '_') break;
    if (c < '0' || c > '9') continue;
    any = true;
    value = value * 10 + (c - '0');
    if (value > 2147483647LL) return kNone;  // no list is that long
  }
  return any ? static_cast<int>(value) : kNone;
}

void PuzzleSETSelection_UI::ShowPuzzlesPanel(bool isTutorial) {
  PuzzleChoice* choice = PuzzleChoice::Current();
  int index = 0;
  if (!isTutorial) {
    eng::Object* pressed = engine().currentSelectedObject.Get();
    // Read before OnNextPanel destroys this panel along with the pressed tile.
    index = pressed ? ExtractNumber(pressed->name) : -10000;
  }
  if (!choice || index < 0 || static_cast<size_t>(index) >= choice->puzzleSetsInFolder_Arr.size()) {
    eng::Log::Error("set list: no set " + std::to_string(index) + " to open (" +
                    std::to_string(choice ? choice->puzzleSetsInFolder_Arr.size() : 0) + " listed)");
    return;
  }
  PlayButtonSound();
  // From here on no member of this panel is used: LoadPuzzlesInSet is static, and choice and index
  // are locals. Keep it so, as the panel has been given up for destruction.
  OnNextPanel();
  // PuzzleSelection_UI::Start reads the container that LoadPuzzlesInSet sets below, so it has to
  // run after this method, not inside Show.
  PuzzleSelection_UI::Show();
  try {
    LoadPuzzlesInSet(index);
  } catch (const ContentError& e) {
    // The puzzles before the bad one are parsed and playable; the rest show locked.
    eng::Log::Error(std::string("set list: ") + e.what());
  }
  // Set after a content error too, since the set is current by then and its list is shown.
  choice->currentSetIndex = index;
}

void PuzzleSETSelection_UI::LoadPuzzlesInSet(int indexOfPuzzle) {
  PuzzleChoice* choice = PuzzleChoice::Current();
  if (!choice || indexOfPuzzle < 0 || static_cast<size_t>(indexOfPuzzle) >= choice->puzzleSetsInFolder_Arr.size())
    throw std::out_of_range("no set " + std::to_string(indexOfPuzzle) + " in the loaded sets");
  // Made current before parsing, so that when ParsePuzzles throws, the list still has this set to
  // show.
  choice->puzzleContainer = choice->puzzleSetsInFolder_Arr[static_cast<size_t>(indexOfPuzzle)];
  choice->puzzleContainer->ParsePuzzles();
  for (const std::string& why : choice->puzzleContainer->LeaveOutUnplayable()) eng::Log::Error("puzzle list: left out " + why);
}

// The unlock animation is started from the routine built here, so without a scroll view or
// position it does not play either.
void PuzzleSETSelection_UI::SnapTo(eng::Object& target, bool goToEND, float duration) {
  eng::ScrollRect* view = scrollRect.Get();
  if (!view) return;
  auto finalPos = ListScroll::SnapPosition(engine(), *view, target, goToEND);
  if (!finalPos) return;
  StartRoutine("waitAndMoveScrollRect", waitAndMoveScrollRect(*finalPos, goToEND, duration));
}

eng::Routine PuzzleSETSelection_UI::waitAndMoveScrollRect(eng::Vec2 finalPos, bool goToEND, float duration) {
  if (goToEND) finalPos.y -= 90;  // raised: a little more of the end shows
  // Started at the call, beside the glide rather than after it, so the tile unlocks halfway
  // through the movement.
  StartRoutine("waitAndUnlockSET", waitAndUnlockSET(duration * 0.5f));
  return ListScroll::Glide(engine(), contentPanel, scrollRect, finalPos, duration);
}

// For a glide of 2 seconds the animation appears after 1 second and the sound follows at 1.5.
eng::Routine PuzzleSETSelection_UI::waitAndUnlockSET(float durationToWait) {
  co_await eng::WaitSeconds{durationToWait};
  // Looked up after the wait, since the tile may have gone meanwhile; it is also empty when this
  // visit brought no new set.
  eng::Object* tile = positionForUnlockAnim.Get();
  if (!tile) co_return;
  engine().Instantiate(unlockAnimation_PF, tile);
  co_await eng::WaitSeconds{0.5f};
  if (SoundManager* sound = SoundManager::instance.Get()) sound->Play_UNLOCK_Clip();
}

}  // namespace tess
