// The in-app store stand-in: a catalogue of packs, a purchase sheet's confirm, and a transaction
// log in the data directory that keeps each purchase until the game acknowledges it after
// crediting. Unacknowledged purchases are delivered again at the next start, as phone stores
// do; the game makes crediting exactly-once by booking the purchase id with the credit.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace plat {

struct Product {
  std::string id;     // "coins_1000"
  std::string kind;   // "coins" or "gems"
  int32_t amount = 0;
  std::string price;  // as the sheet shows it: "$0.99"
};

struct StorePurchase {
  std::string id;       // unique across runs and installs of the log
  std::string product;  // a catalogue id
  bool acknowledged = false;
};

class InAppStore : public eng::Engine::ServiceBase {
 public:
  static constexpr const char* kLogName = "purchases.json";

  // The engine's store, reading its log from the engine's data directory at first use.
  static InAppStore& Of(eng::Engine& engine);
  static const std::vector<Product>& Catalogue();
  static const Product* Find(const std::string& productId);

  explicit InAppStore(std::string directory);

  // The player confirmed the sheet: the purchase is paid and written to the log (durably)
  // before anything else; it is delivered on a later frame. False when the product is unknown
  // or the log cannot be written (then nothing was bought).
  bool Buy(const std::string& productId);
  // Hands every purchase not acknowledged and not yet handed over in this run to `deliver`,
  // at most once per run each; the caller acknowledges after crediting.
  void Deliver(const std::function<void(const StorePurchase&)>& deliver);
  // The game has credited the purchase: the log stops delivering it.
  bool Acknowledge(const std::string& purchaseId);
  const std::vector<StorePurchase>& Purchases() const { return purchases_; }
  std::string path() const;

 private:
  bool Save() const;

  std::string directory_;
  std::vector<StorePurchase> purchases_;
  std::vector<std::string> handedOver_;  // ids delivered in this run
};

}  // namespace plat
