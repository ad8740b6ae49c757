// The shop: each pack's credit, success message and purchase report; the free offers after a
// watched advertisement; the in-app store's log crediting each purchase exactly once, also when
// it is delivered again after a kill.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/button_handler.h"
#include "engine/files.h"
#include "platform/analytics_log_reader.h"
#include "platform/in_app_store.h"
#include "services/ads_manager.h"
#include "services/purchase_delivery.h"
#include "services/purchase_sheet_ui.h"
#include "services/shop_ui.h"
#include "tests/services/services_scene.h"
#include "tests/helpers/temp_dir.h"

namespace tess::testing {
namespace {

// Rewarded ads on demand: the callback of the last show is kept for the test to run (or not).
class ScriptedAds : public AdsManager {
 public:
  void Awake() override { Instance = this; }  // stands in for the scene\'s manager
  bool loaded = true;
  int bannersHidden = 0;
  std::function<void()> pending;
  bool IsRewardedAdLoaded() const override { return loaded; }
  void ShowRewardedVideoAd(std::function<void()> onRewarded) override { pending = std::move(onRewarded); }
  void HideBannerAd() override { ++bannersHidden; }
};

class Shop : public ServicesScene {
 protected:
  ScriptedAds* ads = nullptr;
  void Start() {
    Launch();
    ads = engine->CreateRoot("AdsManager")->AddComponent<ScriptedAds>();
    engine->Tick();
  }
  CoinManager& wallet() { return *CoinManager::instance.Get(); }
  Shop_UI& Open() {
    Shop_UI* shop = Shop_UI::Show();
    engine->Tick();
    return *shop;
  }
  std::string Success(Shop_UI& shop) {
    if (!shop.successPanel->activeSelf()) return "hidden";
    return shop.amountText->text + (shop.coinImage_successPanel->activeSelf() ? " coin" : "") +
           (shop.gemImage_successPanel->activeSelf() ? " gem" : "");
  }
  // Buys through the sheet as a player does, and lets the store deliver.
  void Buy(const std::string& product) {
    PurchaseSheet_UI* sheet = PurchaseSheet_UI::Open(product);
    ASSERT_NE(sheet, nullptr);
    sheet->OnClick_Buy();
    engine->RunFrames(2);
  }
  std::string Report(const std::vector<std::string>& keyValues) {
    eng::ScriptCheck c = plat::AnalyticsLogReader::Expect(dataDir, "af_purchase", keyValues);
    return c.held ? "" : c.saw;
  }
};

TEST_F(Shop, EachPackCreditsShowsAndReportsItsPrice) {
  struct Case {
    const char* product;
    int32_t coins, gems;
    const char* success;
    std::vector<std::string> report;
  };
  const Case cases[] = {
      {"coins_1000", 1000, 0, "x 1000 coin", {"af_currency=USD", "af_revenue=0.99", "af_quantity=1000", "af_content_type=Coins"}},
      {"coins_8000", 8000, 0, "x 8000 coin", {"af_revenue=4.99", "af_quantity=8000", "af_content_type=Coins"}},
      {"coins_20000", 20000, 0, "x 20000 coin", {"af_revenue=9.99", "af_quantity=20000"}},
      {"gems_200", 0, 200, "x 200 gem", {"af_revenue=2.99", "af_quantity=200", "af_content_type=Gems"}},
      {"gems_400", 0, 400, "x 400 gem", {"af_revenue=4.99", "af_quantity=400"}},
      {"gems_1000", 0, 1000, "x 1000 gem", {"af_currency=USD", "af_revenue=9.99", "af_quantity=1000", "af_content_type=Gems"}},
  };
  Start();
  Shop_UI& shop = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    const int32_t coins = wallet().coins, gems = wallet().gems;
    Buy(c.product);
    EXPECT_EQ(wallet().coins, coins + c.coins);
    EXPECT_EQ(wallet().gems, gems + c.gems);
    EXPECT_EQ(Success(shop), c.success);
    EXPECT_EQ(Report(c.report), "");
  }
  EXPECT_EQ(store.GetInt(AdsManager::AdRemovedKey), 1);
  EXPECT_GT(ads->bannersHidden, 0);
}

TEST_F(Shop, AnAmountNotOnSaleIsCreditedAndReportedWithoutRevenue) {
  Start();
  Shop_UI& shop = Open();
  const int32_t coins = wallet().coins;
  shop.OnCLick_BuyCoins(500);
  EXPECT_EQ(wallet().coins, coins + 500);
  EXPECT_EQ(Report({"af_quantity=500", "af_content_type=Coins"}), "");
  auto log = eng::files::ReadFile(eng::files::Join(dataDir, plat::AnalyticsLogReader::kFileName));
  ASSERT_TRUE(log);
  EXPECT_EQ(log->find("af_revenue"), std::string::npos) << *log;
}

TEST_F(Shop, CancellingTheSheetBuysNothing) {
  Start();
  Open();
  const int32_t coins = wallet().coins;
  PurchaseSheet_UI::Open("coins_1000")->OnBackButtonPressed();
  engine->RunFrames(30);
  EXPECT_EQ(wallet().coins, coins);
  EXPECT_TRUE(plat::InAppStore::Of(*engine).Purchases().empty());
  EXPECT_EQ(store.GetInt(AdsManager::AdRemovedKey), 0);
}

// The free offers pay after an advertisement watched to the end, once, and only to a panel
// that is still there.
TEST_F(Shop, FreeOffersPayOnlyForAnAdvertisementWatchedToTheEnd) {
  Start();
  Shop_UI& shop = Open();
  const int32_t coins = wallet().coins, gems = wallet().gems;
  shop.WatchAd_For_X_Coin();
  ASSERT_TRUE(ads->pending);
  ads->pending();
  EXPECT_EQ(wallet().coins, coins + 200);
  EXPECT_EQ(Success(shop), "x 200 coin");
  shop.WatchAd_For_X_Diamond();
  ads->pending();
  EXPECT_EQ(wallet().gems, gems + 1);
  EXPECT_EQ(Success(shop), "x 1 gem");
  // Skipped: the SDK never calls back, so nothing is paid.
  ads->pending = nullptr;
  shop.WatchAd_For_X_Coin();
  auto late = std::move(ads->pending);
  shop.OnBackButtonPressed();
  engine->RunFrames(30);
  ASSERT_FALSE(Shop_UI::instance);
  late();  // the callback arrives after the panel is gone
  EXPECT_EQ(wallet().coins, coins + 200);
}

TEST_F(Shop, TheWatchButtonsFollowTheLoadedAdvertisement) {
  Start();
  Shop_UI& shop = Open();
  for (bool loaded : {false, true}) {
    ads->loaded = loaded;
    engine->Tick();
    EXPECT_EQ(shop.adCoinText->gameObject()->Parent()->GetComponent<eng::Button>()->interactable, loaded);
    EXPECT_EQ(shop.adGemText->gameObject()->Parent()->GetComponent<eng::Button>()->interactable, loaded);
  }
  EXPECT_EQ(shop.adCoinText->text, "200");
  EXPECT_EQ(shop.adGemText->text, "1");
}

TEST_F(Shop, ClosingReenablesTheShopButton) {
  Start();
  ButtonHandler::instance->OnCLick_SHOP_Button();
  engine->Tick();
  eng::Button* button = ButtonHandler::instance->shopButton.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->interactable);
  Shop_UI::instance->OnBackButtonPressed();
  EXPECT_TRUE(button->interactable);
}

// A purchase the game was killed over is delivered again at the next start: credited then when
// its booking had not landed, only acknowledged when it had.
TEST_F(Shop, AnUnacknowledgedPurchaseIsCreditedExactlyOnceAtTheNextStart) {
  for (bool bookedBefore : {false, true}) {
    SCOPED_TRACE(bookedBefore ? "credited before the kill" : "killed before the credit");
    std::string id;
    {
      plat::InAppStore iap(dataDir);
      ASSERT_TRUE(iap.Buy("gems_400"));
      id = iap.Purchases().back().id;
    }
    if (bookedBefore) store.SetInt(PurchaseDelivery::CreditedKey(id), 1);
    Start();
    const int32_t gemsAfterStart = wallet().gems;
    engine->RunFrames(3);
    plat::InAppStore& iap = plat::InAppStore::Of(*engine);
    bool acknowledged = false;
    for (auto& p : iap.Purchases())
      if (p.id == id) acknowledged = p.acknowledged;
    EXPECT_TRUE(acknowledged);
    EXPECT_EQ(store.GetInt(PurchaseDelivery::CreditedKey(id)), 1);
    const int32_t stored = store.GetInt(ProgressKeys::gems_InGame);
    EXPECT_EQ(stored, 10 + (bookedBefore ? 0 : 400));  // the shipped starting gems, plus the pack once
    (void)gemsAfterStart;
    Relaunch();
    engine->RunFrames(3);
    EXPECT_EQ(store.GetInt(ProgressKeys::gems_InGame), stored) << "delivered twice";
    engine.reset();
    store = WatchedStore();
    std::filesystem::remove(eng::files::Join(dataDir, plat::InAppStore::kLogName));
  }
}

TEST(InAppStoreLog, ALogThatIsNotOneIsLeftAsItIsAndNothingIsBought) {
  tess::testing::TempDir tmpl_dir;
  ASSERT_FALSE(tmpl_dir.path().empty());
  const std::string tmpl = tmpl_dir.path();
  const std::string path = eng::files::Join(tmpl, plat::InAppStore::kLogName);
  ASSERT_TRUE(eng::files::WriteFileAtomic(path, "not json"));
  plat::InAppStore iap(tmpl);
  EXPECT_FALSE(iap.Buy("coins_1000"));
  EXPECT_EQ(eng::files::ReadFile(path), "not json");
  plat::InAppStore fresh(tmpl + "/other");
  EXPECT_FALSE(fresh.Buy("no_such_pack"));
}

}  // namespace
}  // namespace tess::testing
