/*
 * Sells an explanation of the next step for coins. The corner button, the D-pad key and the W key
 * all lead to OnClick_WHY_Button, which asks WhyQuestion about the live board, charges unless the
 * answer is free, and hands it to WhyCard_UI. The component sits on the board and is found again
 * through Live, so the D-pad and key bindings hold no pointer to it. Refresh runs each frame to
 * keep both buttons in step with the wallet and the game.
 */
#include "board/why_hint.h"

#include <optional>

#include "board/game_manager.h"
#include "board/grid_system.h"
#include "board/why_card_ui.h"
#include "board/why_question.h"
#include "engine/event_dispatch.h"
#include "engine/key_code.h"
#include "engine/ui_system.h"
#include "progress/model/coin_manager.h"
#include "services/analytics_events.h"
#include "shell/localization_manager.h"
#include "shell/icons.h"
#include "shell/look.h"
#include "shell/sound_manager.h"

namespace tess {

namespace {

// Searched by name on each call rather than stored; null when the GameManager, the pad or the key
// is missing.
eng::Button* DpadKey() {
  GameManager* gm = GameManager::instance.Get();
  eng::Object* pad = gm ? gm->dPadControls.Get() : nullptr;
  eng::Object* key = pad ? pad->Find(WhyHint::kDpadKeyName) : nullptr;
  return key ? key->GetComponent<eng::Button>() : nullptr;
}

// Row-major snapshot, compared as a whole with paidFor_ to recognise a repeated question.
std::vector<CURRENT_STATUS> Marks(const BoardState& board) {
  std::vector<CURRENT_STATUS> out;
  out.reserve(static_cast<size_t>(board.side()) * board.side());
  for (int r = 0; r < board.side(); ++r)
    for (int c = 0; c < board.side(); ++c) out.push_back(board.State(r, c));
  return out;
}

}  // namespace

int WhyHint::Price() const { return WhyQuestion::Price(side); }

void WhyHint::Start() {
  // The texts are set here, once the localization file is read.
  if (whyButtonPriceText) whyButtonPriceText->text = std::to_string(Price());
  if (eng::Button* b = whyButton.Get())
    if (eng::Object* label = b->gameObject()->Find("label"))
      if (auto* t = label->GetComponent<eng::Text>()) t->text = LocalizationManager::Text("why_button");
  // BuildDpadKey is given no board side, so the key's price is filled in here from this board's.
  if (eng::Button* key = DpadKey()) {
    if (eng::Object* price = key->gameObject()->Find("price"))
      if (auto* t = price->GetComponent<eng::Text>()) t->text = std::to_string(Price());
    if (eng::Object* label = key->gameObject()->Find("Text"))
      if (auto* t = label->GetComponent<eng::Text>()) t->text = LocalizationManager::Text("why_key");
  }
  // Sets visibility and colours now instead of leaving them to the first Update.
  Refresh();
}

void WhyHint::Update() { Refresh(); }

bool WhyHint::Available() const {
  GameManager* gm = GameManager::instance.Get();
  CoinManager* wallet = CoinManager::instance.Get();
  return gm && !gm->hasGameWon() && wallet && wallet->CoinsAvailable(Price());
}

// It goes with the hint button, which the tutorials hide: they teach step by step.
bool WhyHint::Shown() {
  GridSystem* grid = GridSystem::instance.Get();
  eng::Object* hint = grid ? grid->hintActivatorButton.Get() : nullptr;
  return hint && hint->activeSelf();
}

// Shown and available are separate: a question the player cannot afford stays in sight, inert and
// with its price in the danger colour, while a hidden hint button takes both buttons away.
void WhyHint::Refresh() {
  const bool shown = Shown();
  const bool available = Available();
  const eng::Color price = available ? look::kSurface : look::kDanger;
  if (eng::Button* b = whyButton.Get()) {
    b->gameObject()->SetActive(shown);
    b->interactable = available;
  }
  if (eng::Text* t = whyButtonPriceText.Get()) t->color = price;
  if (eng::Button* key = DpadKey()) {
    key->gameObject()->SetActive(shown);
    key->interactable = available;
    // This price lies on the key's surface colour, so it is ink when available; the corner
    // button's lies on an ink chip and needs the opposite.
    if (eng::Object* p = key->gameObject()->Find("price"))
      if (auto* t = p->GetComponent<eng::Text>()) t->color = available ? look::kInk : look::kDanger;
  }
}

// Takes the final entry of the newest undo step, so after a stroke over several cells it is the
// last one recorded. The index is row-major: on a side of 10, 37 gives (3, 7).
std::optional<std::pair<int, int>> WhyHint::LastMove() {
  const GameManager* gm = GameManager::instance.Get();
  if (!gm || gm->session.undoSteps().empty() || gm->session.undoSteps().back().empty()) return std::nullopt;
  const int n = gm->session.side();
  const int index = gm->session.undoSteps().back().back().index;
  // Rejects an index that does not fit the current side, so no cell off the board is passed on.
  if (n <= 0 || index < 0 || index >= n * n) return std::nullopt;
  return std::make_pair(index / n, index % n);
}

void WhyHint::OnClick_WHY_Button() {
  GameManager* gm = GameManager::instance.Get();
  CoinManager* wallet = CoinManager::instance.Get();
  if (!gm || !wallet || gm->hasGameWon() || !Shown()) return;
  // The price comes from this component's side, so a session of another size would be charged
  // wrongly.
  if (gm->session.board().side() != side || side <= 0) return;
  if (SoundManager* s = SoundManager::instance.Get()) s->Play_hint_Clip();
  const WhyAnswer answer = WhyQuestion::Ask(gm->session.board(), LastMove());
  const std::string id = WhyQuestion::AnswerId(answer);
  std::vector<CURRENT_STATUS> marks = Marks(gm->session.board());
  // Nothing to tell (solved, or no line settles more) costs nothing; the same question again
  // before any mark changed is the answer already paid for.
  if (!id.empty() && marks != paidFor_) {
    // Checked again at the moment of paying, because interactable only reflects the last Refresh.
    // Returning here leaves wallet and card untouched.
    if (!wallet->CoinsAvailable(Price())) return;
    wallet->UpdateCoins(-Price());
    // Only the latest paid position is kept: asking at position A, then at B, then back at A
    // charges three times.
    paidFor_ = std::move(marks);
    const std::string set = gm->puzzleContainer() ? gm->puzzleContainer()->name : "";
    AnalyticsEvents::Send(AnalyticsEvents::WhyUsed(set, gm->puzzleName, id, side));
  }
  // Also reached by free answers, so the card appears even when there is nothing to deduce.
  WhyCard_UI::Show()->Present(answer, WhyQuestion::Sentence(answer));
}

WhyHint* WhyHint::Live() {
  GridSystem* grid = GridSystem::instance.Get();
  return grid ? grid->gameObject()->GetComponent<WhyHint>() : nullptr;
}

// The component is looked up on each press, so one binding serves every later board. The engine is
// captured by reference and must outlive the binding.
void WhyHint::BindKeys(eng::Engine& engine) {
  eng::UiSystem::Install(engine).BindKey(eng::KeyCode::W, [&engine](bool down) {
    if (!down) return;
    WhyHint* why = Live();
    if (!why) return;
    eng::Button* key = DpadKey();
    eng::Button* b = key && key->gameObject()->activeInHierarchy() ? key : why->whyButton.Get();
    if (!b || !b->gameObject()->activeInHierarchy() || !b->interactable) return;
    // Fired as the button's own click, so the key runs the same handlers as a tap.
    eng::Fire(engine, *b, b->onClick);
  });
}

// The component goes on the corner's parent, which has to be the GridSystem's object for Live to
// find it.
void WhyHint::BuildButton(eng::Object& corner, int n) {
  eng::Object* root = corner.Parent();
  if (!root) return;
  auto* why = root->AddComponent<WhyHint>();
  why->side = n;
  // Font sizes and the ring are fractions of the corner's width, so they scale with it: L = 400
  // gives a label font of 56 and a ring of 10.
  const float L = static_cast<eng::Vec2>(corner.rect.sizeDelta).x;
  auto span = [](eng::Object& o, float x0, float y0, float x1, float y1) {
    o.rect.anchorMin = {x0, y0};
    o.rect.anchorMax = {x1, y1};
    o.rect.anchoredPosition = {0, 0};
    o.rect.sizeDelta = {0, 0};
  };
  // Beside the hint button, its equal in size; outlined, as the look draws a second action.
  eng::Object* button = corner.CreateChild("whyButton");
  span(*button, 0.51f, 0.04f, 0.96f, 0.7f);
  auto* face = button->AddComponent<eng::Image>();
  face->color = look::kSurface;
  auto* ring = button->AddComponent<eng::Outline>();
  ring->effectColor = look::kPrimary;
  ring->effectDistance = L * 0.025f;
  eng::Ref<WhyHint> self(why);
  why->whyButton = button->AddComponent<eng::Button>();
  why->whyButton->onClick.Add(kHandler, [self] {
    if (WhyHint* w = self.Get()) w->OnClick_WHY_Button();
  });
  // Created without text; Start finds it by this name and fills it in.
  eng::Object* label = button->CreateChild("label");
  span(*label, 0.02f, 0.06f, 0.98f, 0.56f);
  auto* text = label->AddComponent<eng::Text>();
  text->fontSize = L * 0.14f;
  text->bold = true;
  text->color = look::kPrimary;
  text->wrap = false;
  eng::Object* chip = button->CreateChild("priceChip");
  span(*chip, 0.1f, 0.6f, 0.9f, 0.92f);
  chip->AddComponent<eng::Image>()->color = look::kInk;
  eng::Object* coin = chip->CreateChild("coin");
  span(*coin, 0.04f, 0.12f, 0.34f, 0.88f);
  auto* coinImage = coin->AddComponent<eng::Image>();
  coinImage->sprite = look::IconSprite(look::Icon::Coin);
  coinImage->preserveAspect = true;
  eng::Object* price = chip->CreateChild("whyButtonPriceText");
  span(*price, 0.36f, 0, 0.96f, 1);
  auto* priceText = price->AddComponent<eng::Text>();
  priceText->fontSize = L * 0.15f;
  priceText->bold = true;
  priceText->color = look::kSurface;
  priceText->wrap = false;
  why->whyButtonPriceText = priceText;
}

// Its handler asks Live on each click, so the pad can be built before a board exists and works
// with whichever is live.
void WhyHint::BuildDpadKey(eng::Object& dPadControls) {
  // Between the arrows and the fill button: a ring key like the arrows, its price under the "?".
  eng::Object* o = dPadControls.CreateChild(kDpadKeyName);
  o->rect.Place({0.5f, 0.5f}, {35, 0}, {120, 120});
  auto* image = o->AddComponent<eng::Image>();
  image->sprite = look::ButtonSprite();
  image->color = look::kSurface;
  eng::Object* ring = o->CreateChild("Ring");
  ring->rect.Stretch();
  auto* ringImage = ring->AddComponent<eng::Image>();
  ringImage->sprite = look::OutlinedButtonSprite();
  ringImage->color = look::kAccent;
  // The ring and the coin ignore raycasts, so taps on them reach the key's own image.
  ringImage->raycastTarget = false;
  eng::Object* label = o->CreateChild("Text");
  label->rect.Place({0.5f, 0}, {0, 8}, {120, 64});
  label->rect.pivot = {0.5f, 0};
  auto* text = label->AddComponent<eng::Text>();
  text->fontSize = 52;
  text->bold = true;
  text->color = look::kInk;
  text->wrap = false;
  eng::Object* coin = o->CreateChild("coin");
  coin->rect.Place({0.5f, 1}, {-22, -12}, {32, 32});
  coin->rect.pivot = {0.5f, 1};
  auto* coinImage = coin->AddComponent<eng::Image>();
  coinImage->sprite = look::IconSprite(look::Icon::Coin);
  coinImage->preserveAspect = true;
  coinImage->raycastTarget = false;
  // Start and Refresh look this child up by name; under another name its text and colour would
  // silently stop updating.
  eng::Object* price = o->CreateChild("price");
  price->rect.Place({0.5f, 1}, {14, -10}, {56, 40});
  price->rect.pivot = {0.5f, 1};
  auto* priceText = price->AddComponent<eng::Text>();
  priceText->fontSize = look::kLabel;
  priceText->bold = true;
  priceText->color = look::kInk;
  priceText->wrap = false;
  o->AddComponent<eng::Button>()->onClick.Add(kHandler, [] {
    if (WhyHint* why = Live()) why->OnClick_WHY_Button();
  });
}

}  // namespace tess
