/*
 * Builds the shop panel, pays packs and advertisement rewards into CoinManager, and shows what was
 * gained. A tap on a pack only opens the purchase sheet; its credit arrives later, when
 * PurchaseDelivery calls OnCLick_BuyCoins or OnCLick_BuyDiamonds, and both finish in
 * AfterPurchase. The free offers go through AdsManager and pay from its callback. Both routes meet
 * in ShowSuccess, which fills the one success message.
 */
#include "services/shop_ui.h"

#include <string>

#include "engine/log.h"
#include "platform/analytics_sink.h"
#include "platform/in_app_store.h"
#include "progress/model/coin_manager.h"
#include "services/ads_manager.h"
#include "services/purchase_sheet_ui.h"
#include "shell/look.h"
#include "shell/panel_parts.h"
#include "shell/icons.h"

namespace tess {

namespace {

void SetActive(const eng::Ref<eng::Object>& o, bool active) {
  if (eng::Object* p = o.Get()) p->SetActive(active);
}

// The analytics price of a pack, by kind and amount; empty for an amount not on sale.
const char* Revenue(bool coins, int32_t amount) {
  // The kind must be tested first because an amount can occur in both: 1000 coins give "0.99",
  // 1000 gems "9.99". These strings are kept apart from the price text on the pack buttons, so a
  // new pack size needs an entry here as well, or its event carries no revenue.
  if (coins) {
    if (amount == 1000) return "0.99";
    if (amount == 8000) return "4.99";
    if (amount == 20000) return "9.99";
  } else {
    if (amount == 200) return "2.99";
    if (amount == 400) return "4.99";
    if (amount == 1000) return "9.99";
  }
  return "";
}

// Finds an offer's button from its amount label, which the template makes a direct child of that
// button. The result is null when the label is gone, has no parent, or its parent carries no
// Button.
eng::Button* WatchButton(const eng::Ref<eng::Text>& label) {
  eng::Text* t = label.Get();
  eng::Object* parent = t ? t->gameObject()->Parent() : nullptr;
  return parent ? parent->GetComponent<eng::Button>() : nullptr;
}

}  // namespace

void Shop_UI::Start() {
  HideTutorialOverlay(tutorialCanvas_temp);
  // The labels show the same constants that the watch handlers pay out, so offer and reward change
  // together.
  if (eng::Text* t = adCoinText.Get()) t->text = std::to_string(kAdCoins);
  if (eng::Text* t = adGemText.Get()) t->text = std::to_string(kAdGems);
}

void Shop_UI::Update() {
  AdsManager* ads = AdsManager::Instance.Get();
  // Asked again at every update, because an advertisement can become ready or be used up while the
  // shop is open. Without an AdsManager both offers stay disabled.
  const bool loaded = ads && ads->IsRewardedAdLoaded();
  for (const eng::Ref<eng::Text>* label : {&adCoinText, &adGemText})
    if (eng::Button* b = WatchButton(*label)) b->interactable = loaded;
}

void Shop_UI::OnBackButtonPressed() {
  // Undoes the HideTutorialOverlay of Start, through the same member, before the closing animation
  // begins.
  RestoreTutorialOverlay(tutorialCanvas_temp);
  // The callback is static and may never have been set; calling an empty std::function would
  // throw.
  if (onClosed) onClosed();
  CloseAnimated(anim.Get(), kSettingsCloseState, kSettingsCloseDelay);
}

void Shop_UI::ShowSuccess(int32_t amount, bool coins) {
  SetActive(successPanel, true);
  if (eng::Text* t = amountText.Get()) t->text = "x " + std::to_string(amount);
  SetActive(coinImage_successPanel, coins);
  SetActive(gemImage_successPanel, !coins);
}

// Follows every pack credit: success message, analytics event, then advertisements off, whichever
// pack was bought. For 8000 coins the event carries revenue "4.99", quantity "8000" and content
// type "Coins".
void Shop_UI::AfterPurchase(int32_t amount, bool coins) {
  ShowSuccess(amount, coins);
  plat::EventParams params = {{"af_currency", "USD"}};
  // An empty price leaves af_revenue out altogether, while the rest of the event is still sent.
  if (const char* revenue = Revenue(coins, amount); *revenue) params.emplace_back("af_revenue", revenue);
  params.emplace_back("af_quantity", std::to_string(amount));
  params.emplace_back("af_content_type", coins ? "Coins" : "Gems");
  plat::AnalyticsSink::Send("af_purchase", params);
  if (AdsManager* ads = AdsManager::Instance.Get()) {
    ads->SetAdsEnabled(false);
    ads->OnAdsRemoved();
  } else {
    // With no AdsManager to ask, the flag is written straight to the store. On the delivery route
    // this happens while the booking transaction is still open.
    engine().store().SetInt(AdsManager::AdRemovedKey, 1);
  }
}

void Shop_UI::OnCLick_BuyCoins(int32_t amount) {
  PlayButtonSound();
  // PurchaseDelivery calls this only once a loaded wallet exists, and books the purchase id after
  // it returns, within the same transaction. The credit therefore has to happen before the return,
  // not in a later callback.
  if (CoinManager* wallet = CoinManager::instance.Get()) wallet->UpdateCoins(amount);
  AfterPurchase(amount, true);
}

void Shop_UI::OnCLick_BuyDiamonds(int32_t amount) {
  PlayButtonSound();
  if (CoinManager* wallet = CoinManager::instance.Get()) wallet->UpdateGems(amount, false);
  AfterPurchase(amount, false);
}

void Shop_UI::WatchAd_For_X_Coin() {
  PlayButtonSound();
  eng::Ref<Shop_UI> self(this);
  // Without an AdsManager the tap makes its sound and nothing else.
  if (AdsManager* ads = AdsManager::Instance.Get())
    ads->ShowRewardedVideoAd([self] {
      // The panel may be gone by the time the advertisement ends: then nothing is touched.
      if (Shop_UI* shop = self.Get()) shop->GiveRewardCoin(kAdCoins);
    });
}

void Shop_UI::WatchAd_For_X_Diamond() {
  PlayButtonSound();
  eng::Ref<Shop_UI> self(this);
  if (AdsManager* ads = AdsManager::Instance.Get())
    ads->ShowRewardedVideoAd([self] {
      if (Shop_UI* shop = self.Get()) shop->GiveRewardGem(kAdGems);
    });
}

// Goes to ShowSuccess directly and not through AfterPurchase: a watched advertisement must neither
// be reported as a purchase nor switch advertisements off.
void Shop_UI::GiveRewardCoin(int32_t count) {
  if (CoinManager* wallet = CoinManager::instance.Get()) wallet->UpdateCoins(count);
  ShowSuccess(count, true);
}

void Shop_UI::GiveRewardGem(int32_t count) {
  if (CoinManager* wallet = CoinManager::instance.Get()) wallet->UpdateGems(count, false);
  ShowSuccess(count, false);
}

void Shop_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    // The button handlers below copy this Ref and resolve it at each tap, so a tap that arrives
    // after the panel is gone does nothing.
    eng::Ref<Shop_UI> panel(root.AddComponent<Shop_UI>());
    eng::Object* card = panel_parts::Card(*panel_parts::Overlay(root), {960, 1500});
    panel->anim = panel_parts::PopAnimator(*card, kSettingsCloseState, kSettingsCloseDelay);
    panel_parts::Label(*card, "title", "Shop", 72, true, {0, -640}, {840, 110});
    // Packs: three of coins, three of gems, each opening the store's purchase sheet.
    const auto& catalogue = plat::InAppStore::Catalogue();
    for (size_t i = 0; i < catalogue.size(); ++i) {
      const plat::Product& p = catalogue[i];
      // Column from i % 3, row from i < 3: product 4 lands at x = -300 + 300 * 1 = 0, y = -130.
      // The grid holds six; a seventh product would get the place of the fourth. The catalogue's
      // order decides which pack sits where.
      const float x = -300.0f + 300.0f * static_cast<float>(i % 3);
      const float y = i < 3 ? -400.0f : -130.0f;
      // The handler captures its own copy of the id, so it does not depend on the loop's
      // reference.
      std::string product = p.id;
      panel_parts::TextButton(*card, p.id + "_Button",
                              // Amount, kind and price a line each, so "20000 coins" never runs past its tile.
                              std::to_string(p.amount) + "\n" + (p.kind == "coins" ? "coins" : "gems") + "\n" + p.price,
                              false,
                              {x, y}, {270, 220}, "Shop_UI.OnClick_Pack(" + p.id + ")",
                              [product] { PurchaseSheet_UI::Open(product); });
    }
    // The two free offers: the amount label sits on its button.
    auto offer = [&](const char* name, const char* handler, float x, look::Icon icon, void (Shop_UI::*watch)()) {
      // The handler comes in as a member pointer, so one builder serves both offers and each
      // button calls its own watch method.
      eng::Button* b = panel_parts::TextButton(*card, name, "Watch an ad", true, {x, 160}, {420, 200},
                                               handler, [panel, watch] {
                                                 if (Shop_UI* s = panel.Get()) (s->*watch)();
                                               });
      // The label has to stay a direct child of the button: WatchButton climbs exactly one level
      // from it to enable or disable the offer.
      eng::Text* amount = panel_parts::Label(*b->gameObject(), "amount", "", 44, true, {40, -50}, {200, 60});
      amount->color = look::kSurface;  // white on the primary button; ink there reads at under 3 : 1
      eng::Object* glyph = b->gameObject()->CreateChild("icon");
      glyph->rect.Place({0.5f, 0.5f}, {-60, -50}, {56, 56});
      glyph->AddComponent<eng::Image>()->sprite = look::IconSprite(icon);
      return amount;
    };
    panel->adCoinText = offer("watchForCoins", "Shop_UI.WatchAd_For_X_Coin", -220, look::Icon::Coin, &Shop_UI::WatchAd_For_X_Coin);
    panel->adGemText = offer("watchForGems", "Shop_UI.WatchAd_For_X_Diamond", 220, look::Icon::Gem, &Shop_UI::WatchAd_For_X_Diamond);
    // The success message, hidden until a grant or a purchase.
    eng::Object* success = card->CreateChild("successPanel");
    success->rect.Place({0.5f, 0.5f}, {0, 430}, {700, 200});
    auto* tile = success->AddComponent<eng::Image>();
    tile->sprite = look::TileSprite();
    tile->color = look::kSurfaceAlt;
    eng::Object* coin = success->CreateChild("coinImage");
    coin->rect.Place({0.5f, 0.5f}, {-150, 0}, {96, 96});
    coin->AddComponent<eng::Image>()->sprite = look::IconSprite(look::Icon::Coin);
    eng::Object* gem = success->CreateChild("gemImage");
    // Same place as the coin image, since ShowSuccess turns on exactly one of the two.
    gem->rect.Place({0.5f, 0.5f}, {-150, 0}, {96, 96});
    gem->AddComponent<eng::Image>()->sprite = look::IconSprite(look::Icon::Gem);
    panel->amountText = panel_parts::Label(*success, "amountText", "", 64, true, {60, 0}, {360, 120});
    panel->successPanel = success;
    panel->coinImage_successPanel = coin;
    panel->gemImage_successPanel = gem;
    // ShowSuccess turns it on; a further grant rewrites the amount and swaps the icon in place.
    success->SetActive(false);
    panel_parts::TextButton(*card, "closeButton", "Close", false, {0, 640}, {400, 130}, "Shop_UI.OnBackButtonPressed",
                            [panel] {
                              if (Shop_UI* s = panel.Get()) s->OnBackButtonPressed();
                            });
  });
}

}  // namespace tess
