// The shop panel: coin and gem packs bought through the in-app store, and two free offers paid
// after a watched rewarded advertisement.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class Shop_UI : public Panel<Shop_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ShopPanel_UI";
  static constexpr int32_t kAdCoins = 200;
  static constexpr int32_t kAdGems = 1;

  eng::Ref<eng::Object> successPanel;
  eng::Ref<eng::Object> gemImage_successPanel;
  eng::Ref<eng::Object> coinImage_successPanel;
  eng::Ref<eng::Text> amountText;
  eng::Ref<eng::Text> adCoinText;
  eng::Ref<eng::Text> adGemText;
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::Object> tutorialCanvas_temp;

  void Start() override;
  void Update() override;
  void OnBackButtonPressed();
  // Run at every close: the board's shop button comes back (the session wires it).
  static inline std::function<void()> onClosed;

  // Pack handlers, called by the in-app store after a successful purchase.
  void OnCLick_BuyCoins(int32_t amount);
  void OnCLick_BuyDiamonds(int32_t amount);
  void WatchAd_For_X_Coin();
  void WatchAd_For_X_Diamond();
  void GiveRewardCoin(int32_t count);
  void GiveRewardGem(int32_t count);

  static void RegisterTemplate(eng::Engine& engine);

 private:
  void ShowSuccess(int32_t amount, bool coins);
  void AfterPurchase(int32_t amount, bool coins);
};

}  // namespace tess
