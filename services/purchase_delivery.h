// Takes the in-app store's deliveries and credits each purchase exactly once: the pack handler
// and the booking of the purchase's id land in one store transaction, and only then is the
// purchase acknowledged. A purchase the game was killed over is delivered again at the next
// start and credited then, or only acknowledged when its booking had landed.
#pragma once
#include <string>

#include "engine/behaviour.h"

namespace tess {

class PurchaseDelivery : public eng::Behaviour {
 public:
  // Runs after every controller has started, so the wallet is loaded.
  void Update() override;
  static std::string CreditedKey(const std::string& purchaseId) { return "purchase_" + purchaseId + "_credited"; }
};

}  // namespace tess
