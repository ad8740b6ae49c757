#include "board/puzzle_start_popup_ui.h"

#include <stdexcept>

#include "board/board_keeper.h"
#include "board/board_menus.h"
#include "board/board_template.h"
#include "board/board_zoom.h"
#include "board/button_handler.h"
#include "board/cell.h"
#include "board/game_manager.h"
#include "board/grid_system.h"
#include "board/hints_holder_grid_system.h"
#include "board/power_ups_ui.h"
#include "content/content_error.h"
#include "content/nonogram_clues.h"
#include "engine/key_value_store.h"
#include "engine/resources.h"
#include "engine/log.h"
#include "engine/ui_system.h"
#include "platform/screen_reader.h"
#include "shell/look.h"
#include "progress/model/coin_manager.h"
#include "progress/keys/progress_keys.h"
#include "services/ads_manager.h"
#include "services/shop_ui.h"
#include "shell/loading_panel_ui.h"
#include "shell/localization_manager.h"
#include "shell/sound_manager.h"
#include "board/play_guide.h"

namespace tess {

namespace {

void SetShown(const eng::Ref<eng::Object>& o, bool shown) {
  if (eng::Object* p = o.Get()) p->SetActive(shown);
}

std::string SetName() {
  GameManager* gm = GameManager::instance.Get();
  return gm && gm->puzzleContainer() ? gm->puzzleContainer()->name : std::string();
}

const std::string& LabelTemplate(const std::vector<std::string>& templates, int n) {
  size_t k = static_cast<size_t>(n / 5 - 1);
  if (n < 5 || k >= templates.size()) throw std::out_of_range("no clue label template for side " + std::to_string(n));
  return templates[k];
}

// A new clue label as the last child of the strip's label container. The container's layout
// group places it at the next layout, so no frame has to pass between labels; the board's
// clue fit gives it its type and size.
eng::Object* AddLabel(eng::Engine& engine, const std::string& path, eng::Object& strip, const std::string& text) {
  eng::Object* container = strip.GetChild(1);
  eng::Object* label = engine.Instantiate(path, container);
  if (auto* t = label->GetComponent<eng::Text>()) t->text = text;
  return label;
}

void MarkZeroLine(eng::Object& strip, eng::Object& label) {
  label.GetChild(0)->SetActive(true);
  if (auto* holder = strip.GetComponent<HintsHolder_GridSystem>()) {
    if (eng::Object* g = holder->greyImage.Get()) g->SetActive(true);
    holder->isGreyImageActiveAtStart = true;
  }
}

// The labels of one line in clue order; a line without a filled square gets the single "0",
// struck and greyed from the start.
void WriteClueLabels(eng::Engine& engine, const std::string& path, eng::Object& strip, const Clues& clues) {
  if (clues.empty()) {
    MarkZeroLine(strip, *AddLabel(engine, path, strip, "0"));
    return;
  }
  for (int clue : clues) AddLabel(engine, path, strip, std::to_string(clue));
}

// With large clues chosen: their type in the board's units, from the look's size on the main
// canvas and the board's scale on this screen; 0 with normal clues.
float LargeClueType(eng::Engine& engine, eng::Object& board) {
  if (engine.store().GetInt(ProgressKeys::largeClues, 0) != 1) return 0;
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  ui.Layout();
  const int i = ui.layout().IndexOf(&board);
  if (i < 0) return 0;
  const float unitPixels = ui.layout().Nodes()[static_cast<size_t>(i)].xf.sx;
  const auto& screen = engine.screen();
  const float canvasScale = std::min(screen.width / 1080.0f, screen.height / 1920.0f);
  return unitPixels > 0 ? look::kLargeClue * canvasScale / unitPixels : 0;
}

}  // namespace

std::string PuzzleStartPopup_UI::PuzzleNameText() const {
  eng::Text* t = puzzleName_text.Get();
  return t ? t->text : std::string();
}

void PuzzleStartPopup_UI::Start() {
  // Lines nobody filled before the first frame are not shown as stray blanks.
  for (const eng::Ref<eng::Text>* line : {&difficulty_text, &puzzleSize_text, &unlock_text, &reward_text})
    if (eng::Text* t = line->Get(); t && t->text.empty()) t->gameObject()->SetActive(false);
  if (eng::Button* b = playButton.Get())
    b->onClick.Add("PuzzleStartPopup_UI.OnClick_PLAY_Button", [this] { OnClick_PLAY_Button(); });
  const bool kept = BoardKeeper::HasKept(SetName(), PuzzleNameText());
  SetShown(inProgressText, kept);
  if (eng::Button* b = startOverButton.Get()) b->gameObject()->SetActive(kept);
}

void PuzzleStartPopup_UI::OnClick_StartOver_Button() {
  BoardKeeper::Forget(SetName(), PuzzleNameText());
  OnClick_PLAY_Button();
}

void PuzzleStartPopup_UI::Update() {
  CoinManager* wallet = CoinManager::instance.Get();
  const bool affordable = wallet && wallet->GemsAvailable(gemsToDeduct);
  const bool unlocked = engine().store().GetInt(ProgressKeys::IsUnlocked(SetName(), PuzzleNameText()), 0) == 1;
  const bool playable = affordable || unlocked;
  SetShown(notEnoughGemsText, !playable);
  if (eng::Button* b = playButton.Get()) b->interactable = playable;
  if (eng::Button* s = play_Goto_STORE_Btn.Get()) s->gameObject()->SetActive(!playable);
}

void PuzzleStartPopup_UI::OnBackButtonPressed() {
  // Closed by the player rather than by a finished build: back where the popup was opened. The
  // lists stay open under it; opened without one (a development start), the start screen.
  const bool nothingUnder = !boardReady_ && !(BoardMenus::anyOpen && BoardMenus::anyOpen());
  CloseImmediately(true);
  if (nothingUnder) BoardMenus::ShowMainMenu();
}

void PuzzleStartPopup_UI::OnClick_Goto_Shop_Store() {
  if (SoundManager* s = SoundManager::instance.Get()) s->Play_button_Clip();
  Shop_UI::Show();
}

void PuzzleStartPopup_UI::OnClick_PLAY_Button() {
  // A second press while the board is being built (two in one frame, or a key and a click)
  // would build a second board over the first.
  if (engine().HasRoutineNamed(*this, "waitAndOnClick_PLAY_Button")) return;
  AdsManager* ads = AdsManager::Instance.Get();
  if (puzzleSize != 5) {
    eng::Log::Info(std::to_string(puzzleSize));
    // The log says an ad was shown only when one was.
    if (ads && ads->ShowInterstitialAd()) eng::Log::Info("Interstitial Displayed");
  }
  if (SoundManager* s = SoundManager::instance.Get()) s->ChangeBGMusic();
  LoadingPanel_UI::Show();
  GameManager* gm = GameManager::instance.Get();
  if (gm) SetShown(gm->pauseButton, true);
  StartRoutine("waitAndOnClick_PLAY_Button", waitAndOnClick_PLAY_Button());
  if (gm) SetShown(gm->bannerBorder, ads && ads->IsAdsEnabled());
  if (ads) ads->ShowBannerAd();
  if (gm) SetShown(gm->cross_Button, true);
}

namespace {
// A build that stops on bad content must not leave the player under the loading cover: the
// popup stays, with its back button, and the log says what was wrong.
struct LoadingCoverGuard {
  bool boardReady = false;
  ~LoadingCoverGuard() {
    if (boardReady) return;
    if (LoadingPanel_UI* loading = LoadingPanel_UI::instance.Get()) loading->OnBackButtonPressed();
  }
};
}  // namespace

eng::Routine PuzzleStartPopup_UI::waitAndOnClick_PLAY_Button() {
  LoadingCoverGuard cover;
  GameManager* gm = GameManager::instance.Get();
  ButtonHandler* handler = ButtonHandler::instance.Get();
  if (!gm || !handler || !gm->puzzleContainer()) throw std::runtime_error("no session to build a board in");
  const std::string name = PuzzleNameText();
  co_await eng::EndOfFrame{};

  // The lists above may have changed while the routine waited: look everything up afresh.
  gm = GameManager::instance.Get();
  handler = ButtonHandler::instance.Get();
  if (!gm || !handler || !gm->puzzleContainer()) co_return;
  const auto& puzzles = gm->puzzleContainer()->puzzleArr;
  size_t i = 0;
  while (i < puzzles.size() && puzzles[i].name != name) ++i;
  if (i == puzzles.size()) {
    eng::Log::Error("No puzzle named \"" + name + "\" in set \"" + gm->puzzleContainer()->name + "\"");
    co_return;
  }
  const Puzzle& puzzle = puzzles[i];
  const int n = puzzleSize;
  if (puzzle.grid_arr.rows() != n || puzzle.grid_arr.cols() != n || puzzle.art_arr.rows() != n ||
      puzzle.art_arr.cols() != n)
    throw std::runtime_error("puzzle \"" + name + "\" is not " + std::to_string(n) + " x " + std::to_string(n));
  if (n < 5 || n > 25 || n % 5 != 0) throw std::runtime_error("no board of side " + std::to_string(n));
  const std::string& rowLabel = LabelTemplate(hint_HorizontalText_PF, n);
  const std::string& columnLabel = LabelTemplate(hint_VerticalText_PF, n);

  // The price is taken only once the board is known to be buildable, and together with the
  // unlock: one transaction, so a kill never leaves the puzzle unlocked and unpaid.
  eng::KeyValueStore& store = engine().store();
  const std::string unlockKey = ProgressKeys::IsUnlocked(gm->puzzleContainer()->name, name);
  if (store.GetInt(unlockKey, 0) == 0) {
    CoinManager* wallet = CoinManager::instance.Get();
    if (!wallet || !wallet->BuyWithGems(gemsToDeduct, [&] { store.SetInt(unlockKey, 1); }))
      throw std::runtime_error("the unlock of \"" + name + "\" could not be paid");
  }

  handler->Create_Grid(puzzleSize / 5);
  gm->currPuzzleSize = puzzleSize;
  gm->puzzleName = name;
  eng::Object* cells = gm->currentActiveGrid.Get();
  GridSystem* grid = GridSystem::instance.Get();
  if (!cells || !grid) throw std::runtime_error("no board was placed");
  if (cells->ChildCount() < static_cast<size_t>(n) * n) throw std::runtime_error("board template has too few cells");

  // The clues come from the same function the content checker and the solver use; only the
  // value 1 is a filled square.
  const std::vector<Clues> rowClues = NonogramClues::Rows(puzzle.grid_arr);
  const std::vector<Clues> columnClues = NonogramClues::Columns(puzzle.grid_arr);
  size_t cellCounter = 0;
  for (int m = 0; m < n; ++m) {
    for (int c = 0; c < n; ++c) {
      eng::Object* cellObject = cells->GetChild(cellCounter++);
      Cell* cell = cellObject->GetComponent<Cell>();
      if (!cell) throw std::runtime_error("board cell without its Cell");
      const int value = puzzle.grid_arr.at(m, c);
      cell->rowNum = m;
      cell->colNum = c;
      cell->cellValue = value;
      if (value == 1) gm->blueBoxes.emplace_back(cellObject);
      cell->cellColorCode = puzzle.art_arr.at(m, c);
      gm->session.SetSolution(m, c, value, cell->cellColorCode);
    }
    WriteClueLabels(engine(), rowLabel, GridSystem::StripAt(grid->leftHints_Holder, m), rowClues.at(static_cast<size_t>(m)));
  }
  for (int c = 0; c < n; ++c)
    WriteClueLabels(engine(), columnLabel, GridSystem::StripAt(grid->topHints_Holder, c),
                    columnClues.at(static_cast<size_t>(c)));

  gm->session.SetClues(rowClues, columnClues);

  // An unfinished board of this puzzle comes back as it was left.
  BoardKeeper* keeper = BoardKeeper::Live();
  const bool restored = keeper && keeper->RestoreKept();
  // Solved already: its win was cut off before it was booked, and is finished below.
  const bool comesBackSolved = restored && gm->session.Solved();

  SetGridSize();
  FitClues(engine(), *grid, n);
  // The board is a screen of its own: its title goes before the power-ups' over it.
  const std::string side = std::to_string(n);
  plat::ScreenReader::Say(LocalizationManager::Fill(LocalizationManager::Text("spoken_board"), {gm->puzzleName, side, side}));
  SetShown(gm->playControls_Panel, true);
  if (BoardMenus::puzzleListGivesWay) BoardMenus::puzzleListGivesWay();
  if (LoadingPanel_UI* loading = LoadingPanel_UI::instance.Get()) loading->OnBackButtonPressed();
  cover.boardReady = true;
  if (puzzleSize == 5)
    SetShown(gm->cheatButton, gm->isDebugBuild);
  else if (!comesBackSolved)
    PowerUps_UI::Show();
  boardReady_ = true;
  OnBackButtonPressed();
  gm->session.SetWon(false);

  // A guided board keeps its blocker; the guide steers input through it.
  PlayGuide* guide = PlayGuide::Current();
  if (guide && guide->BoardReady(gm->puzzleName)) {
  } else if (gm->currPuzzleSize == 5) {
    SetShown(grid->blocker, false);
  }
  if (eng::Object* touch = gm->touchControls.Get())
    for (size_t k = 0; k < 2 && k < touch->ChildCount(); ++k)
      if (auto* b = touch->GetChild(k)->GetComponent<eng::Button>()) b->interactable = true;
  // The win of a board that came back solved, over the board as it is set up: reveal, picture
  // and booking.
  if (restored) gm->CheckIfPuzzleSolved();
}

void PuzzleStartPopup_UI::FitClues(eng::Engine& engine, GridSystem& grid, int n) {
  eng::Object& board = *grid.gameObject();
  auto* zoom = board.GetComponent<BoardZoom>();
  if (zoom) zoom->Rebase();
  const float largeType = LargeClueType(engine, board);
  const float clueType = BoardTemplate::FitToClues(board, n, largeType);
  // Large clues the whole board cannot hold are reached by zooming in.
  if (zoom && clueType > 0 && largeType > clueType * 1.001f) {
    zoom->clueGoal = largeType / clueType;
    zoom->OpenAtClueGoal();
  }
}

void PuzzleStartPopup_UI::SetGridSize() {
  GameManager* gm = GameManager::instance.Get();
  GridSystem* grid = GridSystem::instance.Get();
  if (!gm || !grid) return;
  const auto& screen = engine().screen();
  const float r = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  const bool wide = r > 0.7f;
  if (wide)
    if (eng::Object* t = gm->touchControls.Get()) t->rect.anchoredPosition = {1, 0};
  float s;
  eng::Vec2 at;
  switch (gm->currPuzzleSize) {
    case 5: s = wide ? 2.15f : 3.37f * r; at = wide ? eng::Vec2{0, -0.75f} : eng::Vec2{0, -0.45f}; break;
    case 10: s = wide ? 1.56f : 2.48f * r; at = wide ? eng::Vec2{0, -0.4f} : eng::Vec2{0.02f, -0.14f}; break;
    case 15: s = wide ? 1.5f : 2.48f * r; at = wide ? eng::Vec2{0, -0.9f} : eng::Vec2{-0.07f, -0.8f}; break;
    case 20: s = wide ? 1.48f : 2.35f * r; at = wide ? eng::Vec2{0, -0.8f} : eng::Vec2{0, -0.33f}; break;
    default: s = wide ? 1.15f : 1.925f * r; at = wide ? eng::Vec2{-0.325f, 0} : eng::Vec2{-0.325f, 0.25f}; break;
  }
  eng::Object* board = grid->gameObject();
  board->rect.localScale = {s, s};
  board->rect.anchoredPosition = at;
}

}  // namespace tess

namespace tess {

PuzzleStartPopup_UI* PuzzleStartPopup_UI::OpenFor(size_t index) {
  return BoardMenus::openStartPopup && BoardMenus::openStartPopup(index) ? instance.Get() : nullptr;
}

PuzzleStartPopup_UI* PuzzleStartPopup_UI::ShowWith(const StartPopupContent* content) {
  PuzzleStartPopup_UI* popup = Show();
  if (!content) return popup;
  const StartPopupContent& c = *content;
  if (eng::Text* t = popup->puzzleName_text.Get()) t->text = c.puzzleName;
  if (eng::Text* t = popup->difficulty_text.Get()) t->text = c.difficultyText;
  if (eng::Text* t = popup->puzzleSize_text.Get()) t->text = c.sizeText;
  if (eng::Text* t = popup->unlock_text.Get()) t->text = c.unlockText;
  if (eng::Text* t = popup->reward_text.Get()) t->text = c.rewardText;
  SetShown(popup->coinImage_reward, c.coinReward);
  SetShown(popup->heartImage_reward, !c.coinReward);
  if (c.complete)
    if (eng::Object* icon = popup->puzzleIcon.Get()) {
      if (auto* image = icon->GetComponent<eng::Image>()) image->sprite = c.picture;
      // No stored picture: no empty card in its place.
      icon->SetActive(c.picture != nullptr);
    }
  popup->gemsToDeduct = c.gemsToDeduct;
  popup->puzzleSize = c.puzzleSize;
  if (c.open) {
    if (eng::Text* t = popup->unlock_text.Get()) t->gameObject()->SetActive(false);
  } else {
    SetShown(popup->lockImage, true);
  }
  return popup;
}

bool PuzzleStartPopup_UI::OpenPuzzle(const std::string& setResource, const std::string& puzzleName) {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return false;
  try {
    PuzzleContainer set = PuzzleContainer::Load(eng::Engine::Current().resources(), setResource);
    set.ParsePuzzles();
    for (const std::string& why : set.LeaveOutUnplayable()) eng::Log::Error("--open-puzzle: left out " + why);
    gm->puzzleContainer() = std::make_shared<PuzzleContainer>(std::move(set));
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("--open-puzzle: ") + e.what());
    return false;
  }
  // Reached without the menus, which would otherwise stay open under the board.
  if (BoardMenus::menusGiveWay) BoardMenus::menusGiveWay();
  // As if the set's mode had been chosen: the lists after its completion are that mode's, and
  // its record and keys carry that mode's word.
  if (const size_t slash = setResource.rfind('/'); slash != std::string::npos) {
    const std::string folder = setResource.substr(0, slash + 1);
    eng::Engine::Current().store().SetString(ProgressKeys::path_of_difficulty, folder);
    if (PlayGuide* guide = PlayGuide::Current()) guide->ModeChosen(folder);
  }
  const auto& puzzles = gm->puzzleContainer()->puzzleArr;
  for (size_t i = 0; i < puzzles.size(); ++i)
    if (puzzles[i].name == puzzleName) return OpenFor(i) != nullptr;
  eng::Log::Error("--open-puzzle: no puzzle \"" + puzzleName + "\" in " + setResource);
  return false;
}

}  // namespace tess
