// The power-up panel's template: the control scheme tiles, the suggestion box, the bomb and
// grid-reveal rows with their prices and ways to the shop, and Play.
#include "board/power_ups_ui.h"
#include "shell/icons.h"
#include "shell/look.h"
#include "shell/panel_parts.h"

namespace tess {

namespace {

// Prices in coins. A new player starts with 100 and an easy 10 x 10 puzzle pays 20 the first
// time: both power-ups once, or one of them on several boards.
constexpr int kBombCost = 40;
constexpr int kGridCost = 60;

// Positions in this template are offsets from the parent's centre with y growing downwards, so the
// card runs from -700 at its top to 700 at its bottom.
constexpr eng::Vec2 kCard{900, 1400};
constexpr float kInner = kCard.x - 2 * look::kPanelPadding;

// Boxes are scenery: with raycastTarget off they take no taps, so a box laid under or over a
// button does not steal its presses.
eng::Object* Box(eng::Object& parent, const char* name, eng::Vec2 at, eng::Vec2 size, eng::Color color,
                 eng::SpritePtr sprite = nullptr) {
  eng::Object* o = parent.CreateChild(name);
  o->rect.Place({0.5f, 0.5f}, at, size);
  auto* image = o->AddComponent<eng::Image>();
  image->color = color;
  image->sprite = std::move(sprite);
  image->raycastTarget = false;
  return o;
}

// A 5 x 5 board in miniature with the cells a power-up solves filled.
void MiniBoard(eng::Object& parent, eng::Vec2 at, bool (*solved)(int r, int c)) {
  constexpr int kN = 5;
  // Five cells need six gaps, counting both borders: (150 - 6 * 5) / 5 gives cells of 24.
  constexpr float kSide = 150, kGap = 5, kCell = (kSide - (kN + 1) * kGap) / kN;
  eng::Object* board = Box(parent, "picture", at, {kSide, kSide}, look::kSurfaceAlt, look::TileSprite());
  for (int r = 0; r < kN; ++r)
    for (int c = 0; c < kN; ++c) {
      // Centre of the cell, measured from the board's centre. Column 0 lands at -75 + 5 + 12 =
      // -58, each further column adds 29, and column 4 lands at 58, so the picture is symmetric.
      const eng::Vec2 cellAt{-kSide / 2 + kGap + kCell / 2 + c * (kCell + kGap),
                             -kSide / 2 + kGap + kCell / 2 + r * (kCell + kGap)};
      Box(*board, "cell", cellAt, {kCell, kCell}, solved(r, c) ? look::kInk : look::kSurface);
    }
}

// What RegisterTemplate needs back from a built row, to store in the panel's references so that
// RefreshPrice can reach it.
struct Row {
  eng::Button* buy;
  eng::Text* price;
  eng::Button* store;
};

// One power-up: its picture, name and line on the left; the buy button (coin and price) and,
// while the coins fall short, the way to the shop on the right.
Row PowerUpRow(eng::Object& card, const char* name, float y, const char* title, const char* line,
               bool (*solved)(int, int), const std::string& buyHandler, std::function<void()> buy,
               const std::string& storeHandler, std::function<void()> store) {
  // Tall enough for the buy button and the way to the shop, each a full tap target.
  eng::Object* row = Box(card, name, {0, y}, {kInner, 250}, look::kBackground, look::TileSprite());
  // 35 is the margin from the row's left edge and 75 is half of the 150 wide picture, since
  // positions name centres.
  MiniBoard(*row, {-kInner / 2 + 35 + 75, 0}, solved);
  const float textX = -kInner / 2 + 35 + 150 + look::kSpacing;
  // Takes the picture's side and a 280 wide strip for the buttons off the row. The text ends 20
  // plus one kSpacing before the 260 wide buttons begin, so a longer line has to fit this width or
  // it would run towards them.
  const float textW = kInner - (35 + 150 + look::kSpacing) - 280 - 2 * look::kSpacing;
  eng::Text* t = panel_parts::Label(*row, "title", title, look::kBody, true, {textX + textW / 2, -36}, {textW, 60});
  t->alignment = eng::TextAnchor::MiddleLeft;
  eng::Text* l = panel_parts::Label(*row, "line", line, look::kLabel, false, {textX + textW / 2, 30}, {textW, 80});
  l->alignment = eng::TextAnchor::UpperLeft;
  l->color = look::kInkSoft;

  // 130 is half the button's width, which puts its right edge one kSpacing inside the row.
  const float buttonX = kInner / 2 - look::kSpacing - 130;
  // The caption is created empty because it serves as the price text; PowerUps_UI::Start fills it
  // with the cost.
  eng::Button* b = panel_parts::TextButton(*row, std::string(name) + "_BUTTON", "", true, {buttonX, -60}, {260, look::kMinTap},
                                           buyHandler, std::move(buy));
  // Added after TextButton has made the caption, so the caption keeps child index 0, which the
  // lookups below depend on.
  eng::Object* coin = b->gameObject()->CreateChild("coin");
  coin->rect.Place({0.5f, 0.5f}, {-62, 0}, {56, 56});
  auto* coinImage = coin->AddComponent<eng::Image>();
  coinImage->sprite = look::IconSprite(look::Icon::Coin);
  coinImage->raycastTarget = false;
  eng::Text* price = b->gameObject()->GetChild(0)->GetComponent<eng::Text>();
  // Moves the caption right to make room for the coin: the coin covers -90 to -34 and the price
  // -31 to 99, inside a button that reaches from -130 to 130.
  b->gameObject()->GetChild(0)->rect.Place({0.5f, 0.5f}, {34, 0}, {130, 100});
  price->fontSize = look::kCounter;
  eng::Button* s = panel_parts::TextButton(*row, std::string(name) + "_GOTO_STORE_btn", "Get coins", false,
                                           {buttonX, 63}, {260, look::kMinTap}, storeHandler, std::move(store));
  s->gameObject()->GetChild(0)->GetComponent<eng::Text>()->fontSize = look::kLabel;
  // Starts hidden so that it does not flash up beside an affordable price; RefreshPrice shows it
  // once the coins are found short.
  s->gameObject()->SetActive(false);
  return {b, price, s};
}

// The bomb's 3 x 3 block (its size on a 10 x 10 board), and the outer frame.
bool BombCells(int r, int c) { return r >= 1 && r <= 3 && c >= 1 && c <= 3; }
// Fills 16 of the 25 cells, exactly those that BombCells leaves empty. Both functions serve the
// miniature alone and have no say in which cells a purchase solves.
bool FrameCells(int r, int c) { return r == 0 || c == 0 || r == 4 || c == 4; }

}  // namespace

// Registers a builder that puts the panel component on the given root, creates the widgets and
// stores in the component those its handlers change later. A widget left unassigned here is
// skipped by the null checks in those handlers, so the omission shows up as a control that never
// updates.
void PowerUps_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    eng::Ref<PowerUps_UI> panel(root.AddComponent<PowerUps_UI>());
    // The prices have to be in place before Start, which turns them into captions; the purchase
    // handlers charge from the same two fields, so the shown and the charged price agree.
    panel->costOfBomb_powerUp = kBombCost;
    panel->costOfGrid_powerUp = kGridCost;
    // Makes a click callback that keeps its own copy of the reference and resolves it at each
    // press, so a press that finds no panel does nothing. Copying matters, because the callbacks
    // outlive this builder's locals.
    auto bind = [panel](void (PowerUps_UI::*handler)()) {
      return [panel, handler] {
        if (PowerUps_UI* p = panel.Get()) (p->*handler)();
      };
    };
    eng::Object* card = panel_parts::Card(*panel_parts::Overlay(root), kCard);
    // Uses the same state and delay that OnBackButtonPressed passes to CloseAnimated; the two have
    // to stay equal for the animation and the closing to match.
    panel->anim = panel_parts::PopAnimator(*card, kPopUpCloseState, kPopUpCloseDelay);
    // The upper edge of the usable area. The sections below are placed by adding to it, so
    // inserting one means shifting the offsets of those after it.
    const float top = -kCard.y / 2 + look::kPanelPadding;
    panel_parts::Label(*card, "title", "Before you play", 64, true, {0, top + 45}, {kInner, 90});

    eng::Text* controls = panel_parts::Label(*card, "controlsLabel", "Controls", look::kBody, false, {0, top + 135}, {kInner, 56});
    controls->color = look::kInkSoft;
    // Captures by reference, which is fine as it is called just within this builder; the handler
    // it installs comes from bind and holds its own copy.
    auto tile = [&](const char* name, const char* text, float x, const std::string& handler,
                    void (PowerUps_UI::*fn)()) {
      eng::Button* b = panel_parts::TextButton(*card, name, text, false, {x, top + 250}, {360, 150}, handler, bind(fn));
      eng::Object* marker = b->gameObject()->CreateChild(std::string(name) + "_SelectedImage");
      marker->rect.Stretch(-look::kSelectionRingGap);
      auto* ring = marker->AddComponent<eng::Image>();
      ring->sprite = look::SelectionRingSprite();
      ring->color = look::kPrimary;
      ring->raycastTarget = false;
      // Both rings start hidden, and ApplyControls, called from Start, shows the one for the
      // stored scheme.
      marker->SetActive(false);
      return marker;
    };
    // At -200 and 200 with a width of 360, the tiles cover -380 to -20 and 20 to 380, leaving 40
    // between them.
    panel->touchControls_SelectedImage = tile("touchControls", "Touch", -200, "PowerUps_UI.OnClick_TOUCH_CONTROLS",
                                              &PowerUps_UI::OnClick_TOUCH_CONTROLS);
    panel->dPadControls_SelectedImage = tile("dPadControls", "D-pad", 200, "PowerUps_UI.OnClick_DPAD_CONTROLS",
                                             &PowerUps_UI::OnClick_DPAD_CONTROLS);

    // The suggestion for big boards played by touch.
    eng::Object* suggestion = Box(*card, "suggestionPanel", {0, top + 410}, {kInner, 130}, look::kSurfaceAlt,
                                  look::TileSprite());
    // A separate animator from the card's, so that dismissing the tip does not play the whole
    // panel's closing.
    panel->animSuggestionPanel = panel_parts::PopAnimator(*suggestion, kPopUpCloseState, kPopUpCloseDelay);
    // Shifted left by 60 and narrowed by 170, the text ends 145 before the box's right edge and
    // leaves that end to the close button.
    eng::Text* tip = panel_parts::Label(*suggestion, "text", "Big board? The D-pad marks one square at a time.",
                                        look::kLabel, false, {-60, 0}, {kInner - 170, 110});
    tip->alignment = eng::TextAnchor::MiddleLeft;
    panel_parts::TextButton(*suggestion, "closeSuggestion", "\u00D7", false, {kInner / 2 - 70, 0}, {look::kMinTap, look::kMinTap},
                            "PowerUps_UI.OnClick_CloseSuggestionPanel", bind(&PowerUps_UI::OnClick_CloseSuggestionPanel));
    panel->suggestionPanel = suggestion;

    eng::Text* powerUps = panel_parts::Label(*card, "powerUpsLabel", "Power-ups", look::kBody, false, {0, top + 505},
                                             {kInner, 56});
    powerUps->color = look::kInkSoft;
    // Rows are 250 high: this one covers top + 535 to top + 785 and the next starts at top + 800,
    // a gap of 15. A taller row means moving the grid row and the message under it.
    const Row bomb = PowerUpRow(*card, "bombPowerUp", top + 660, "Bomb", "A random square block",
                                &BombCells, "PowerUps_UI.OnClick_BOMB_", bind(&PowerUps_UI::OnClick_BOMB_),
                                "PowerUps_UI.OnClick_Goto_Shop_Store", bind(&PowerUps_UI::OnClick_Goto_Shop_Store));
    const Row grid = PowerUpRow(*card, "gridPowerUp", top + 925, "Grid reveal", "The whole outer frame",
                                &FrameCells, "PowerUps_UI.OnCLick_GRID_PowerUp", bind(&PowerUps_UI::OnCLick_GRID_PowerUp),
                                "PowerUps_UI.OnClick_Goto_Shop_Store", bind(&PowerUps_UI::OnClick_Goto_Shop_Store));
    panel->bombPowerUp_BUTTON = bomb.buy;
    panel->bombPowerUp_priceText = bomb.price;
    panel->bomb_GOTO_STORE_btn = bomb.store;
    panel->gridPowerUp_BUTTON = grid.buy;
    panel->gridPowerUp_priceText = grid.price;
    panel->grid_GOTO_STORE_btn = grid.store;

    // The trailing underscore is needed because short is a C++ keyword.
    eng::Text* short_ = panel_parts::Label(*card, "notEnoughCoins", "Not enough coins for a power-up", look::kBody,
                                           false, {0, top + 1080}, {kInner, 56});
    short_->color = look::kDanger;
    short_->gameObject()->SetActive(false);
    panel->notEnoughCoins = short_->gameObject();

    // Playing is simply closing the panel, so this shares the back button's handler and buys
    // nothing. The 70 is half the button's height, which sets its lower edge on the card's
    // padding.
    panel_parts::TextButton(*card, "playButton", "Play", true, {0, kCard.y / 2 - look::kPanelPadding - 70}, {480, 140},
                            "PowerUps_UI.OnBackButtonPressed", bind(&PowerUps_UI::OnBackButtonPressed));
  });
}

}  // namespace tess
