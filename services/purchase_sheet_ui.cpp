/*
 * Looks a product up in the in-app store's catalogue, shows its amount and price, and turns a tap
 * on Buy into a purchase request. Open fills the sheet it has just shown; the buttons built by
 * RegisterTemplate lead to OnClick_Buy and OnBackButtonPressed, which both end in an immediate
 * close. No wallet is touched here: the credit comes later, when PurchaseDelivery takes the
 * store's delivery and calls the shop's pack handler.
 */
#include "services/purchase_sheet_ui.h"

#include "engine/log.h"
#include "platform/in_app_store.h"
#include "shell/panel_parts.h"

namespace tess {

PurchaseSheet_UI* PurchaseSheet_UI::Open(const std::string& productId) {
  const plat::Product* p = plat::InAppStore::Find(productId);
  // The lookup comes before the sound and the panel, so an unknown id leaves a log line and a null
  // result, with no empty sheet on screen.
  if (!p) {
    eng::Log::Error("purchase sheet: no product " + productId);
    return nullptr;
  }
  PlayButtonSound();
  PurchaseSheet_UI* sheet = Show();
  sheet->product = productId;
  if (eng::Text* t = sheet->title_text.Get()) t->text = std::to_string(p->amount) + " " +
                                                       panel_parts::CountWord(p->amount, p->kind == "coins" ? "coin" : "gem",
                                                                              p->kind == "coins" ? "coins" : "gems");
  if (eng::Text* t = sheet->price_text.Get()) t->text = p->price;
  return sheet;
}

void PurchaseSheet_UI::OnClick_Buy() {
  if (IsClosing()) return;  // one purchase per sheet, however fast the taps
  // The request goes out while the sheet, which holds the product id, is still open.
  plat::InAppStore::Of(engine()).Buy(product);
  // Gone at once, as a store's sheet is: the next pack's sheet is a fresh one.
  CloseImmediately(true);
}

void PurchaseSheet_UI::OnBackButtonPressed() {
  if (IsClosing()) return;
  CloseImmediately(true);
}

void PurchaseSheet_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    eng::Ref<PurchaseSheet_UI> panel(root.AddComponent<PurchaseSheet_UI>());
    eng::Object* card = panel_parts::Card(*panel_parts::Overlay(root), {860, 700});
    panel->anim = panel_parts::PopAnimator(*card, kPopUpCloseState, kPopUpCloseDelay);
    panel_parts::Label(*card, "store", "In-app purchase", 40, false, {0, -260}, {760, 70});
    panel->title_text = panel_parts::Label(*card, "title", "", 64, true, {0, -150}, {760, 110});
    panel->price_text = panel_parts::Label(*card, "price", "", 56, false, {0, -30}, {760, 100});
    panel_parts::TextButton(*card, "buyButton", "Buy", true, {-190, 200}, {340, 140}, "PurchaseSheet_UI.OnClick_Buy",
                            [panel] {
                              // The Ref is resolved at the tap, so a handler that outlives its
                              // sheet does nothing.
                              if (PurchaseSheet_UI* s = panel.Get()) s->OnClick_Buy();
                            });
    panel_parts::TextButton(*card, "cancelButton", "Cancel", false, {190, 200}, {340, 140},
                            "PurchaseSheet_UI.OnBackButtonPressed", [panel] {
                              if (PurchaseSheet_UI* s = panel.Get()) s->OnBackButtonPressed();
                            });
  });
}

}  // namespace tess
