// The analytics stand-in: events by name with text parameters, kept as JSON lines in
// analytics.jsonl in the data directory, one object per line:
//   {"event":"af_level_Animals_Cat_achieved","params":{"af_level":"Animals_Cat","af_score":"Coins-20"}}
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "platform/analytics_log_reader.h"

namespace plat {

// Parameters in the order the game adds them.
using EventParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsSink : public eng::Engine::ServiceBase {
 public:
  virtual void SendEvent(const std::string& name, const EventParams& params) = 0;

  // The engine's sink, a JsonLinesAnalyticsSink over its data directory when none was installed.
  static AnalyticsSink& Of(eng::Engine& engine);
  // Sends through the current engine's sink; nothing is read back and nothing is reported.
  static void Send(const std::string& name, const EventParams& params = {});
  // The line written for one event (no newline).
  static std::string EncodeLine(const std::string& name, const EventParams& params);
};

// Appends each event to <directory>/analytics.jsonl with one write, so a kill never leaves half
// a line behind a later event; a line a crash did cut short stays on its own line.
class JsonLinesAnalyticsSink : public AnalyticsSink {
 public:
  static constexpr const char* kFileName = AnalyticsLogReader::kFileName;
  explicit JsonLinesAnalyticsSink(std::string directory) : directory_(std::move(directory)) {}
  void SendEvent(const std::string& name, const EventParams& params) override;
  std::string path() const;

 private:
  std::string directory_;
};

// Test double: keeps the events in memory.
class RecordingAnalyticsSink : public AnalyticsSink {
 public:
  struct Event {
    std::string name;
    EventParams params;
  };
  std::vector<Event> events;
  void SendEvent(const std::string& name, const EventParams& params) override { events.push_back({name, params}); }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.name);
    return out;
  }
};

}  // namespace plat
