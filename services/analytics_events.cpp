/*
 * Builds analytics events as plain values, a name plus an ordered parameter list, and hands them
 * to the platform sink. The builders touch no stored state and send nothing themselves, so a
 * caller can build an event, compare it and then pass it to Send. Coin and gem purchases share one
 * helper, which fixes their parameter order.
 */
#include "services/analytics_events.h"

namespace tess {

namespace {

// A null revenue leaves "af_revenue" out altogether, so the event still reports quantity and
// content type without claiming a price.
AnalyticsEvents::Event Purchase(int amount, const char* contentType, const char* revenue) {
  AnalyticsEvents::Event e{"af_purchase", {{"af_currency", "USD"}}};
  if (revenue) e.params.emplace_back("af_revenue", revenue);
  e.params.emplace_back("af_quantity", std::to_string(amount));
  e.params.emplace_back("af_content_type", contentType);
  return e;
}

}  // namespace

AnalyticsEvents::Event AnalyticsEvents::CoinPurchase(int amount) {
  // The match is exact: 8000 coins give "4.99", while 8001 give null and so no revenue parameter.
  const char* revenue = amount == 1000 ? "0.99" : amount == 8000 ? "4.99" : amount == 20000 ? "9.99" : nullptr;
  return Purchase(amount, "Coins", revenue);
}

AnalyticsEvents::Event AnalyticsEvents::GemPurchase(int amount) {
  // Gems need their own price table: 1000 gems map to "9.99", but 1000 coins to "0.99".
  const char* revenue = amount == 200 ? "2.99" : amount == 400 ? "4.99" : amount == 1000 ? "9.99" : nullptr;
  return Purchase(amount, "Gems", revenue);
}

AnalyticsEvents::Event AnalyticsEvents::LevelAchieved(const std::string& set, const std::string& puzzle, bool coins,
                                                      int amount) {
  // Set "A", puzzle "3" and 50 coins give the name "af_level_A_3_achieved" and the score
  // "Coins-50".
  return {"af_level_" + set + "_" + puzzle + "_achieved",
          {{"af_level", set + "_" + puzzle}, {"af_score", (coins ? "Coins-" : "Gems-") + std::to_string(amount)}}};
}

AnalyticsEvents::Event AnalyticsEvents::SetCompleted(const std::string& set) {
  return {"af_set_" + set + "_completed", {{"af_set", set}}};
}

AnalyticsEvents::Event AnalyticsEvents::TutorialPuzzleCompleted(int tutorial) {
  const std::string t = std::to_string(tutorial);
  return {"af_tutorial_" + t + "_completion",
          {{"af_success", "true"}, {"af_tutorial_id", t}, {"af_tutorial_content", "Tutorial " + t + " Completed"}}};
}

AnalyticsEvents::Event AnalyticsEvents::TutorialStepCompleted(int tutorial, int step) {
  const std::string t = std::to_string(tutorial), i = std::to_string(step);
  return {"af_tutorial_" + t + "_step_" + i + "_completion",
          {{"af_success", "true"}, {"af_tutorial_id", t}, {"af_tutorial_content", "Tutorial " + t + "_Step " + i + "Completed"}}};
}

AnalyticsEvents::Event AnalyticsEvents::TutorialCompleted(int tutorial) {
  const std::string t = std::to_string(tutorial);
  // TutorialPuzzleCompleted uses this same event name; only "af_tutorial_content" tells the two
  // apart.
  return {"af_tutorial_" + t + "_completion",
          {{"af_success", "true"}, {"af_tutorial_id", t}, {"af_tutorial_content", "Tutorial Completed"}}};
}

AnalyticsEvents::Event AnalyticsEvents::WhyUsed(const std::string& set, const std::string& puzzle,
                                                const std::string& technique, int side) {
  return {"af_why_used", {{"af_level", set + "_" + puzzle}, {"af_technique", technique}, {"af_size", std::to_string(side)}}};
}

void AnalyticsEvents::Send(const Event& event) { plat::AnalyticsSink::Send(event.name, event.params); }

}  // namespace tess
