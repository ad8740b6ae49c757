#include "services/purchase_delivery.h"

#include "engine/log.h"
#include "engine/store_transaction.h"
#include "platform/in_app_store.h"
#include "progress/model/coin_manager.h"
#include "services/shop_ui.h"

namespace tess {

void PurchaseDelivery::Update() {
  CoinManager* wallet = CoinManager::instance.Get();
  if (!wallet || !wallet->IsLoaded()) return;  // kept by the store until a wallet can take it
  plat::InAppStore& iap = plat::InAppStore::Of(engine());
  iap.Deliver([&](const plat::StorePurchase& purchase) {
    eng::KeyValueStore& store = engine().store();
    const std::string booked = CreditedKey(purchase.id);
    const plat::Product* product = plat::InAppStore::Find(purchase.product);
    if (!product) {
      eng::Log::Error("purchase " + purchase.id + ": unknown product " + purchase.product + "; not credited");
      return;
    }
    if (store.GetInt(booked, 0) != 1) {
      // The pack handler is the shop's: a delivery at start opens the shop to show it.
      Shop_UI* shop = Shop_UI::instance.Get();
      if (!shop || shop->IsClosing()) shop = Shop_UI::Show();
      eng::StoreTransaction booking(store);
      if (product->kind == "coins") shop->OnCLick_BuyCoins(product->amount);
      else shop->OnCLick_BuyDiamonds(product->amount);
      store.SetInt(booked, 1);
      if (!booking.Commit()) {
        eng::Log::Error("purchase " + purchase.id + ": the credit did not commit; it stays with the store");
        return;
      }
    }
    iap.Acknowledge(purchase.id);
  });
}

}  // namespace tess
