#include "platform/analytics_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"

namespace plat {

AnalyticsSink& AnalyticsSink::Of(eng::Engine& engine) {
  if (auto* sink = engine.GetService<AnalyticsSink>()) return *sink;
  return engine.AddService(std::make_unique<JsonLinesAnalyticsSink>(engine.dataDirectory()));
}

void AnalyticsSink::Send(const std::string& name, const EventParams& params) {
  if (!eng::Engine::HasCurrent()) return;
  Of(eng::Engine::Current()).SendEvent(name, params);
}

std::string AnalyticsSink::EncodeLine(const std::string& name, const EventParams& params) {
  nlohmann::ordered_json line;
  line["event"] = name;
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) fields[key] = value;
  line["params"] = std::move(fields);
  // Content names are UTF-8 already; anything that is not is replaced rather than thrown on.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string JsonLinesAnalyticsSink::path() const { return eng::files::Join(directory_, kFileName); }

void JsonLinesAnalyticsSink::SendEvent(const std::string& name, const EventParams& params) {
  if (directory_.empty()) return;  // no data directory (some tests): nowhere to keep events
  std::string line = EncodeLine(name, params);
  line += '\n';
  const std::string file = path();
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    eng::Log::Warning("analytics: cannot open " + file);
    return;
  }
  // A line a crash cut short has no newline: start on a fresh line so this event stays whole.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    char last = '\n';
    if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') line.insert(line.begin(), '\n');
  }
  const ssize_t n = ::write(fd, line.data(), line.size());
  if (n != static_cast<ssize_t>(line.size())) eng::Log::Warning("analytics: short write to " + file);
  ::close(fd);
}

}  // namespace plat
