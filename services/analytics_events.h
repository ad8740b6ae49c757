// Every analytics event the game sends, by name and parameters in the order they are added;
// the senders (shop, completion panel, tutorials) build them here and send them through the
// analytics stand-in.
#pragma once
#include <string>

#include "platform/analytics_sink.h"

namespace tess {

class AnalyticsEvents {
 public:
  struct Event {
    std::string name;
    plat::EventParams params;
    bool operator==(const Event&) const = default;
  };
  // A coin or gem pack was bought (after the wallet was credited); known pack sizes carry
  // their price as "af_revenue".
  static Event CoinPurchase(int amount);
  static Event GemPurchase(int amount);
  // A puzzle solved for the first time, with the first reward just paid.
  static Event LevelAchieved(const std::string& set, const std::string& puzzle, bool coins, int amount);
  static Event SetCompleted(const std::string& set);
  // Tutorial puzzle t (1 or 2) solved, on the completion panel.
  static Event TutorialPuzzleCompleted(int tutorial);
  // Step `step` (from 0) of tutorial t finished, and the tutorial's last step finished.
  static Event TutorialStepCompleted(int tutorial, int step);
  static Event TutorialCompleted(int tutorial);

  // "Why?" answered on a board of side n: the technique it named (or "wrong_mark"), so the
  // content team sees where players get stuck.
  static Event WhyUsed(const std::string& set, const std::string& puzzle, const std::string& technique, int side);

  static void Send(const Event& event);
};

}  // namespace tess
