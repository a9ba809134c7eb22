#include "queue_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <ctime>

#include <fmt/format.h>

#include "engine/platform/data_folder.h"
#include "sdk/services/analytics_queue.h"
#include "sdk/services/analytics_recorder.h"

namespace duel_app {
namespace {

std::string UtcTime(std::int64_t ms) {
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return std::string(text) + " UTC";
}

}  // namespace

void QueueCommand::Add(CLI::App& app) {
  command_ = app.add_subcommand("queue", "print what waits in the analytics upload queue");
  command_->add_option("--data-dir", dataDir_, "persistent data folder")->required();
}

bool QueueCommand::chosen() const {
  return command_ && command_->parsed();
}

int QueueCommand::Run() const {
  std::string error;
  bool damaged = false;
  std::string report = QueueReport(dataDir_, error, &damaged);
  if (!error.empty()) {
    std::fprintf(stderr, "duel queue: %s\n", error.c_str());
    return damaged ? 2 : 1;
  }
  std::fputs(report.c_str(), stdout);
  return 0;
}

std::string QueueReport(const std::filesystem::path& dataDir, std::string& error, bool* damaged) {
  if (damaged) *damaged = false;
  using engine::services::AnalyticsService;
  // The services that upload are always listed, so an empty queue reads as such.
  const std::vector<std::string> services = {
      std::string(engine::services::AnalyticsServiceName(AnalyticsService::GameAnalytics)),
      std::string(engine::services::AnalyticsServiceName(AnalyticsService::GoogleAnalytics))};
  // A mistyped folder must not read as "nothing waits".
  std::error_code ec;
  const auto status = std::filesystem::status(dataDir, ec);
  if (!std::filesystem::exists(status)) {
    error = "the data folder '" + dataDir.string() + "' does not exist";
    return {};
  }
  if (!std::filesystem::is_directory(status)) {
    error = "'" + dataDir.string() + "' is not a folder";
    return {};
  }
  const std::filesystem::path file = dataDir / "analytics" / "queue.sqlite";
  if (engine::EntryAt(file) == engine::EntryKind::Missing)
    return "no analytics upload queue in '" + dataDir.string() +
           "': nothing was ever queued for upload there\n";
  engine::services::AnalyticsQueue queue;
  if (!queue.Open(file, error, /*readOnly=*/true)) {
    if (queue.damaged()) {
      // Reading it as empty would say nothing waits, when what waited is lost.
      if (damaged) *damaged = true;
      error = "the upload queue " + file.string() + " is damaged (" + error +
              "); the game moves it aside and starts a fresh queue";
    } else {
      error = "cannot read " + file.string() + ": " + error;
    }
    return {};
  }
  std::string out = fmt::format("{:<18} {:>8}  {}\n", "service", "events", "oldest");
  for (const auto& s : queue.Summaries(services))
    out += fmt::format("{:<18} {:>8}  {}\n", s.service, s.events,
                       s.events > 0 ? UtcTime(s.oldestMs) : std::string("-"));
  return out;
}

}  // namespace duel_app
