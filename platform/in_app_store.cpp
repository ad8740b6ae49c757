/*
 * Sells packs from a fixed catalogue and keeps the purchases in memory and in a log on disk. Buy
 * appends a purchase and saves it at once, Deliver hands the unacknowledged ones to the game, and
 * Acknowledge marks one as credited and saves again. The log stores the acknowledged flag but not
 * handedOver_, so a purchase left unacknowledged is offered again by the next run.
 */
#include "platform/in_app_store.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/files.h"
#include "engine/log.h"

namespace plat {

const std::vector<Product>& InAppStore::Catalogue() {
  static const std::vector<Product> products = {
      {"coins_1000", "coins", 1000, "$0.99"}, {"coins_8000", "coins", 8000, "$4.99"},
      {"coins_20000", "coins", 20000, "$9.99"}, {"gems_200", "gems", 200, "$2.99"},
      {"gems_400", "gems", 400, "$4.99"},     {"gems_1000", "gems", 1000, "$9.99"},
  };
  return products;
}

// The pointer refers into the static catalogue, so it stays valid for the rest of the program;
// null means an unknown id.
const Product* InAppStore::Find(const std::string& productId) {
  for (const Product& p : Catalogue())
    if (p.id == productId) return &p;
  return nullptr;
}

InAppStore& InAppStore::Of(eng::Engine& engine) {
  if (auto* store = engine.GetService<InAppStore>()) return *store;
  return engine.AddService(std::make_unique<InAppStore>(engine.dataDirectory()));
}

std::string InAppStore::path() const { return eng::files::Join(directory_, kLogName); }

InAppStore::InAppStore(std::string directory) : directory_(std::move(directory)) {
  auto text = eng::files::ReadFile(path());
  if (!text) return;
  // The log is written whole and atomically, so it is either a log or not ours; a log that does
  // not parse is kept for whoever looks and not written over.
  nlohmann::json log = nlohmann::json::parse(*text, nullptr, false);
  // Bad text comes back as a discarded value instead of an exception, and "purchases" is looked up
  // only once the log is known to be an object.
  if (log.is_discarded() || !log.is_object() || !log.contains("purchases") || !log["purchases"].is_array()) {
    eng::Log::Error("in-app store: " + path() + " is not a purchase log; it is left as it is");
    // An empty directory makes Save return false, so the file is not overwritten and every later
    // Buy in this run is refused.
    directory_.clear();
    return;
  }
  for (const auto& p : log["purchases"]) {
    if (!p.is_object() || !p.contains("id") || !p["id"].is_string() || !p.contains("product") ||
        !p["product"].is_string())
      continue;
    StorePurchase purchase;
    purchase.id = p["id"].get<std::string>();
    purchase.product = p["product"].get<std::string>();
    purchase.acknowledged = p.contains("acknowledged") && p["acknowledged"].is_boolean() && p["acknowledged"].get<bool>();
    purchases_.push_back(std::move(purchase));
  }
}

bool InAppStore::Save() const {
  if (directory_.empty()) return false;
  nlohmann::json list = nlohmann::json::array();
  for (const StorePurchase& p : purchases_)
    list.push_back({{"id", p.id}, {"product", p.product}, {"acknowledged", p.acknowledged}});
  nlohmann::json log = {{"purchases", list}};
  return eng::files::WriteFileAtomic(path(), log.dump(1) + "\n");
}

bool InAppStore::Buy(const std::string& productId) {
  if (!Find(productId)) return false;
  // Time and randomness: unique even if the log is lost, so an old booking never hides a new
  // purchase.
  static std::mt19937_64 rng{std::random_device{}()};
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::system_clock::now().time_since_epoch()).count();
  // Gives ids such as p1700000000000000-42: microseconds since 1970, then a random number from 0
  // to 999999 without padding.
  StorePurchase purchase{"p" + std::to_string(micros) + "-" + std::to_string(rng() % 1000000), productId, false};
  purchases_.push_back(purchase);
  if (!Save()) {
    // Without this rollback Deliver would hand out a purchase that the caller was told had failed.
    purchases_.pop_back();
    eng::Log::Error("in-app store: the purchase of " + productId + " could not be recorded; nothing was bought");
    return false;
  }
  return true;
}

void InAppStore::Deliver(const std::function<void(const StorePurchase&)>& deliver) {
  // Copies: the callback may buy or acknowledge, which changes the list.
  std::vector<StorePurchase> due;
  for (const StorePurchase& p : purchases_)
    if (!p.acknowledged && std::find(handedOver_.begin(), handedOver_.end(), p.id) == handedOver_.end()) due.push_back(p);
  for (const StorePurchase& p : due) {
    // Marked before the callback runs, so a Deliver made from inside it skips this id.
    handedOver_.push_back(p.id);
    if (deliver) deliver(p);
  }
}

// True only when a purchase was changed and the log saved. An unknown or already acknowledged id
// returns false without writing. After a failed save the flag stays set in memory while the file
// keeps its old state.
bool InAppStore::Acknowledge(const std::string& purchaseId) {
  for (StorePurchase& p : purchases_)
    if (p.id == purchaseId && !p.acknowledged) {
      p.acknowledged = true;
      return Save();
    }
  return false;
}

}  // namespace plat
