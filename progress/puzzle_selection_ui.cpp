/*
 * Turns the current set in PuzzleChoice into a scrollable grid of puzzle tiles and fills the start
 * popup for the one pressed. Start needs the container to be set already: it writes the set name
 * to setName, then builds the tiles, which read that text back for some of their keys. Building
 * also completes the puzzle records from the reward constants, queues pictures of solved puzzles
 * and starts the scroll. Update then drains the picture queue, nearest tiles first. A press
 * travels from OnClick_Puzzle to OpenStartPopup, which reads the stored progress afresh.
 */
#include "progress/puzzle_selection_ui.h"

#include <algorithm>
#include <cctype>

#include "content/puzzle_rewards.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "progress/keys/progress_keys.h"
#include "progress/list_pictures.h"
#include "progress/list_scroll.h"
#include "progress/main_menu_ui.h"
#include "progress/model/puzzle_choice.h"
#include "progress/puzzle_set_selection_ui.h"
#include "progress/puzzle_template.h"

namespace tess {

namespace {

// A tutorial puzzle that costs nothing shows as open from the start: a padlock and a price of
// 0 would tell a new player it is shut.
bool FreeTutorialPuzzle(const Puzzle& puzzle) { return TutorialRunning() && puzzle.unlock_cost == 0; }

// An empty reference is skipped, so a tile that lacks one of its parts still gets the rest set up.
void SetShown(const eng::Ref<eng::Object>& o, bool shown) {
  if (eng::Object* p = o.Get()) p->SetActive(shown);
}

// Calling an empty std::function throws, so the hook is tested first and a press does nothing
// until it has been wired.
void ShowStartPopup(const StartPopupContent* content) {
  if (PuzzleSelection_UI::showStartPopup) PuzzleSelection_UI::showStartPopup(content);
}

std::string Lower(std::string s) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which
  // bytes above 127 would give where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The kind the file gives, in lower case, or the row's when the file's is neither currency.
void FillKind(std::string& kind, const std::string& rowKind) {
  const std::string lower = Lower(kind);
  // "Coin" from the file becomes "coin" and stays; an empty or unknown kind is replaced by the
  // row's.
  kind = (lower == "coin" || lower == "gem") ? lower : rowKind;
}

}  // namespace

// Works in place and may run again on the same record, as the list and the popup both call it. A 0
// in the file means "not given": cost 0 with a row cost of 5 becomes 5, and the next call finds 5
// and keeps it. So a file cannot ask for a price of 0 where the row has another.
bool PuzzleSelection_UI::FillFromConstants(Puzzle& puzzle, const PuzzleRewards& rewards) {
  const int k = PuzzleRewards::GetIndexOnBaseOfDifficultyAndSize(rewards, puzzle.size, puzzle.difficulty);
  // The range test comes before the first write, which is what leaves the record untouched when
  // there is no matching row.
  if (k < 0 || static_cast<size_t>(k) >= rewards.puzzleConstants.size()) return false;
  const PuzzleConstants& row = rewards.puzzleConstants[static_cast<size_t>(k)];
  puzzle.stars_to_be_rewarded_on_completion = row.stars_to_be_Rewarded;
  if (puzzle.unlock_cost == 0) puzzle.unlock_cost = row.unlock_cost;
  FillKind(puzzle.first_reward, row.first_reward);
  if (puzzle.first_amount == 0) puzzle.first_amount = row.first_amount;
  FillKind(puzzle.second_reward, row.second_reward);
  if (puzzle.second_amount == 0) puzzle.second_amount = row.second_amount;
  return true;
}

// Levels run from 1 to 4; another number gives a visible error text instead of failing.
std::string PuzzleSelection_UI::ReturnDifficulty(int diff) {
  switch (diff) {
    case 1: return "Difficulty: Easy";
    case 2: return "Difficulty: Medium";
    case 3: return "Difficulty: Hard";
    case 4: return "Difficulty: Expert";
    default: return "DifficultyError";
  }
}

void PuzzleSelection_UI::Start() {
  PuzzleChoice* choice = PuzzleChoice::Current();
  if (TutorialRunning()) {
    if (eng::Text* t = setName.Get()) t->gameObject()->SetActive(false);
    if (eng::Text* t = setName2.Get()) t->gameObject()->SetActive(true);
  }
  // Set even in a tutorial, where this label is hidden: FillPuzzlesInGridView and OpenStartPopup
  // read its text to build the unlock key and the picture name.
  if (eng::Text* t = setName.Get()) t->text = choice && choice->puzzleContainer ? choice->puzzleContainer->name : std::string();
  FillPuzzlesInGridView();
}

void PuzzleSelection_UI::FillPuzzlesInGridView() {
  PuzzleChoice* choice = PuzzleChoice::Current();
  eng::Object* grid = gridView.Get();
  if (!choice || !choice->puzzleContainer || !grid) return;
  eng::KeyValueStore& store = engine().store();
  PuzzleContainer& set = *choice->puzzleContainer;
  // Two names are in use here: S, the displayed one, goes into the unlock key and picture name,
  // set.name into the completion key. OpenStartPopup pairs them the same way; changing one place
  // alone would make tile and popup look up different progress.
  const std::string S = setName.Get() ? setName.Get()->text : set.name;
  int count = 0, firstUnsolved = -1;
  const float rowWidth = kColumns * PuzzleTemplate::kWidth + (kColumns - 1) * kGap;
  for (size_t i = 0; i < set.puzzleArr.size(); ++i) {
    Puzzle& puzzle = set.puzzleArr[i];
    const std::string& P = puzzle.name;
    // Runs before the tile is filled, since the price and reward texts below come from the
    // completed record.
    const bool filled = choice->puzzleRewards && FillFromConstants(puzzle, *choice->puzzleRewards);
    if (!filled)
      eng::Log::Error("puzzle list: \"" + P + "\" of set \"" + set.name + "\" (size " + std::to_string(puzzle.size) +
                      ", difficulty " + std::to_string(puzzle.difficulty) +
                      ") has no reward constants; it is shown locked");

    eng::Object* tileObject = engine().Instantiate(puzzleTemplate, grid);
    const size_t column = i % kColumns, rowIndex = i / kColumns;
    tileObject->rect.anchorMin = tileObject->rect.anchorMax = {0.5f, 0};
    tileObject->rect.pivot = {0.5f, 0};
    // Positions are measured from the middle of the edge at y = 0. Column 1 comes out at x = 0,
    // with columns 0 and 2 one tile width plus a gap to either side. Row 0 starts 24 units in, and
    // each further row adds a tile height and a gap.
    tileObject->rect.anchoredPosition = {
        -rowWidth / 2 + PuzzleTemplate::kWidth / 2 + static_cast<float>(column) * (PuzzleTemplate::kWidth + kGap),
        kContentPad + static_cast<float>(rowIndex) * (PuzzleTemplate::kHeight + kGap)};
    // Added for each puzzle in order, so an index in this list is also the puzzle's index, which
    // the scroll plan below relies on.
    puzzlesRectTransforrmLIST.emplace_back(tileObject);
    auto* tile = tileObject->GetComponent<PuzzleTemplate>();

    const bool complete = store.GetInt(ProgressKeys::IsComplete(set.name, P), 0) == 1;
    if (complete) {
      ++count;
      if (tile) {
        SetShown(tile->tickImage, true);
        eng::Ref<PuzzleTemplate> shown(tile);
        // The picture comes later through the queue, so the callback holds a Ref and looks the
        // tile up again; a raw pointer could dangle once the panel is destroyed.
        pictures_.Add(i, ListPictures::PuzzlePictureName(S, P), [shown](eng::SpritePtr picture) {
          PuzzleTemplate* t = shown.Get();
          eng::Image* image = t ? t->puzzleCompleteImage.Get() : nullptr;
          if (!image) return;
          image->sprite = std::move(picture);
          image->gameObject()->SetActive(true);
          // The solved picture takes the frame over from the lock and the question mark.
          SetShown(t->lockSystem, false);
          SetShown(t->questionMarkImage, false);
        });
      }
    } else if (firstUnsolved == -1) {
      firstUnsolved = static_cast<int>(i);
    }
    // OnClick_Puzzle finds the puzzle by comparing this object name with the puzzle names, so it
    // must stay exactly the puzzle's name.
    tileObject->name = P;
    if (auto* button = tileObject->GetComponent<eng::Button>()) {
      eng::Ref<PuzzleSelection_UI> self(this);
      button->onClick.Add("PuzzleSelection_UI.OnClick_Puzzle", [self] {
        if (self) self->OnClick_Puzzle();
      });
      // A puzzle the constants do not cover cannot be priced or paid: it stays shut.
      button->interactable = filled;
    }
    if (!tile) continue;
    if (eng::Text* t = tile->puzzleNameText.Get()) t->text = P;
    // The constants are already filled in here, so a free tutorial puzzle is one for which both
    // the file and the row give 0.
    if (filled && (store.GetInt(ProgressKeys::IsUnlocked(S, P), 0) == 1 || FreeTutorialPuzzle(puzzle))) {
      SetShown(tile->unlockCost, false);
      SetShown(tile->puzzleReward, true);
      SetShown(tile->lockSystem, false);
      std::string kind;
      // A solved puzzle offers its second reward, an unsolved one its first; OpenStartPopup makes
      // the same choice.
      if (store.GetInt(ProgressKeys::IsComplete(set.name, P), 0) != 0) {
        if (eng::Text* t = tile->rewardText.Get()) t->text = std::to_string(puzzle.second_amount);
        kind = puzzle.second_reward;
      } else {
        SetShown(tile->questionMarkImage, true);
        if (eng::Text* t = tile->rewardText.Get()) t->text = std::to_string(puzzle.first_amount);
        kind = puzzle.first_reward;
      }
      // Anything that is not a coin shows the gem. The locked branch below turns the gem on
      // without a test, because prices are paid in gems.
      const bool coin = Lower(kind) == "coin";
      SetShown(tile->coinImage, coin);
      SetShown(tile->gemImage, !coin);
    } else {
      SetShown(tile->unlockCost, true);
      SetShown(tile->puzzleReward, false);
      if (eng::Text* t = tile->unlockCost_text.Get()) t->text = std::to_string(puzzle.unlock_cost);
      SetShown(tile->coinImage, false);
      SetShown(tile->gemImage, true);
    }
  }
  // Rounds up so that a part-filled last row gets its full height: 7 puzzles give (7 + 2) / 3 = 3
  // rows. The gap after the last row is taken off again, except for an empty set, which has none.
  const size_t rows = (set.puzzleArr.size() + kColumns - 1) / kColumns;
  grid->rect.sizeDelta = {grid->rect.sizeDelta.x,
                          2 * kContentPad + static_cast<float>(rows) * (PuzzleTemplate::kHeight + kGap) - (rows ? kGap : 0)};
  if (eng::Text* t = puzzleCompletionCountText.Get())
    t->text = std::to_string(count) + "/" + std::to_string(set.puzzleArr.size());

  // firstUnsolved is still -1 here when the set is empty or wholly solved, and PlanFor has to cope
  // with that.
  const auto plan = ListScroll::PlanFor(puzzlesRectTransforrmLIST.size(), firstUnsolved);
  if (plan)
    if (eng::Object* target = puzzlesRectTransforrmLIST[plan->target].Get()) SnapTo(*target, plan->goToEND, plan->duration);
  // The screenful the list scrolls to gets its pictures now, the rest over the next frames.
  pictures_.Load(ListPictures::kFirstFrame, plan ? plan->target / kColumns * kColumns + 6 : 6);
}

void PuzzleSelection_UI::Update() {
  if (!pictures_.empty()) pictures_.Load(ListPictures::kPerFrame, TileInView());
}

// Turns the scroll offset into whole rows passed, then adds two rows to get from the edge of the
// view towards its middle. Three rows scrolled give 3 * 3 + 6 = 15. A missing content panel or a
// list pulled beyond its start counts as no scroll and gives 6. The result can exceed the last
// tile's index.
size_t PuzzleSelection_UI::TileInView() const {
  const eng::Object* content = contentPanel.Get();
  const float scrolled = content ? -content->rect.anchoredPosition.y - kContentPad : 0;
  const float top = scrolled > 0 ? scrolled / (PuzzleTemplate::kHeight + kGap) : 0;
  return static_cast<size_t>(top) * kColumns + 6;
}

void PuzzleSelection_UI::OnBackButtonPressed() {
  // During a tutorial the way back skips the set list.
  if (TutorialRunning())
    CloseNavigating<MainMenu_UI>();
  else
    CloseNavigating<PuzzleSETSelection_UI>();
}

void PuzzleSelection_UI::OnNextPanel() { engine().Destroy(gameObject()); }

// The handler gets no argument, so the tile is taken from the engine's selected object. With
// nothing selected, no puzzle of that name or a failed OpenStartPopup, the popup still opens, but
// unfilled.
void PuzzleSelection_UI::OnClick_Puzzle() {
  PlayButtonSound();
  PuzzleChoice* choice = PuzzleChoice::Current();
  eng::Object* pressed = engine().currentSelectedObject.Get();
  if (choice && choice->puzzleContainer && pressed) {
    // Two puzzles of one name both open the first.
    const auto& puzzles = choice->puzzleContainer->puzzleArr;
    for (size_t i = 0; i < puzzles.size(); ++i)
      if (puzzles[i].name == pressed->name) {
        if (!OpenStartPopup(i)) ShowStartPopup(nullptr);
        return;
      }
  }
  ShowStartPopup(nullptr);
}

// Static, so it takes the engine and the list panel from their globals and works without an open
// list.
bool PuzzleSelection_UI::OpenStartPopup(size_t index) {
  PuzzleChoice* choice = PuzzleChoice::Current();
  if (!choice || !choice->puzzleContainer || index >= choice->puzzleContainer->puzzleArr.size()) return false;
  PuzzleContainer& set = *choice->puzzleContainer;
  Puzzle& puzzle = set.puzzleArr[index];
  // Repeated here because the list may not have filled this record; values that are already set
  // stay as they are.
  if (!choice->puzzleRewards || !FillFromConstants(puzzle, *choice->puzzleRewards)) {
    eng::Log::Error("puzzle list: \"" + puzzle.name + "\" has no reward constants; its popup does not open");
    return false;
  }
  eng::KeyValueStore& store = eng::Engine::Current().store();
  const std::string& P = puzzle.name;
  // The set name the list shows; the same as the record's outside hand-made panels.
  std::string S = set.name;
  // With the list open its label decides the name, so the keys below match the ones the tiles
  // used.
  if (PuzzleSelection_UI* list = instance.Get())
    if (eng::Text* t = list->setName.Get()) S = t->text;
  StartPopupContent content;
  content.puzzleName = P;
  content.difficultyText = ReturnDifficulty(puzzle.difficulty);
  content.sizeText = "Size: " + std::to_string(puzzle.size) + "/" + std::to_string(puzzle.size);
  content.unlockText = "Unlock: " + std::to_string(puzzle.unlock_cost);
  content.complete = store.GetInt(ProgressKeys::IsComplete(set.name, P), 0) != 0;
  const std::string& kind = content.complete ? puzzle.second_reward : puzzle.first_reward;
  const int amount = content.complete ? puzzle.second_amount : puzzle.first_amount;
  content.rewardText = "Reward: " + std::to_string(amount);
  content.coinReward = kind == "coin";
  if (content.complete) content.picture = ListPictures::Picture(ListPictures::PuzzlePictureName(S, P));
  content.gemsToDeduct = puzzle.unlock_cost;
  content.puzzleSize = puzzle.size;
  content.open = store.GetInt(ProgressKeys::IsUnlocked(S, P), 0) != 0 || FreeTutorialPuzzle(puzzle);
  // The content is a local, so the receiver must copy whatever it needs after this call returns.
  ShowStartPopup(&content);
  // Reached on success alone; the failure returns above leave the earlier index in place.
  choice->currentPuzzleIndex = static_cast<int>(index);
  return true;
}

// Without a scroll view or a computed position the list simply stays where it is.
void PuzzleSelection_UI::SnapTo(eng::Object& target, bool goToEND, float duration) {
  eng::ScrollRect* view = scrollRect.Get();
  if (!view) return;
  auto finalPos = ListScroll::SnapPosition(engine(), *view, target, goToEND);
  if (!finalPos) return;
  StartRoutine("waitAndMoveScrollRect", waitAndMoveScrollRect(*finalPos, goToEND, duration));
}

// Contains no co_await, so it is an ordinary function: the end offset is applied at the call, and
// the routine that runs over time is the one Glide returns.
eng::Routine PuzzleSelection_UI::waitAndMoveScrollRect(eng::Vec2 finalPos, bool goToEND, float duration) {
  if (goToEND) finalPos.y -= 95;
  return ListScroll::Glide(engine(), contentPanel, scrollRect, finalPos, duration);
}

}  // namespace tess
