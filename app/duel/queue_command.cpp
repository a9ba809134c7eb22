/*
 * Adds a subcommand that lists how many analytics events wait per service, and since when, and on
 * request posts the queued Google Analytics events to a validation endpoint. Add binds the options
 * to the object's fields, so it has to come before parsing; chosen and Run read what parsing left
 * there. The two report functions open the queue file read-only and hand back text, with failures
 * in `error`, while Run does the printing and turns the outcome into an exit code.
 */
#include "queue_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <ctime>
#include <thread>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/media/http.h"
#include "engine/platform/main_thread_queue.h"
#include "game/automation/headless_run.h"
#include "engine/platform/data_folder.h"
#include "sdk/services/analytics_queue.h"
#include "sdk/services/analytics_recorder.h"
#include "sdk/services/analytics_upload.h"

namespace duel_app {
namespace {

// Whole seconds only: the division drops the milliseconds, so 1500 gives "1970-01-01 00:00:01
// UTC".
std::string UtcTime(std::int64_t ms) {
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return std::string(text) + " UTC";
}

}  // namespace

// The parser keeps references to the fields bound here, so this object must stay alive and in
// place until parsing is over.
void QueueCommand::Add(CLI::App& app) {
  command_ = app.add_subcommand("queue", "print what waits in the analytics upload queue");
  command_->add_option("--data-dir", dataDir_, "persistent data folder")->required();
  auto* validate = command_->add_flag(
      "--validate", validate_,
      "also send the queued Google Analytics events to the Measurement Protocol's validation "
      "server (collects nothing) and print its findings");
  command_
      ->add_option("--config", configFile_,
                   "the game's JSON overrides naming GameSettings.Analytics' Google Analytics "
                   "endpoint, measurement id and API secret")
      ->needs(validate);
  // Together with the `needs` above this ties the two flags both ways: giving either one alone is
  // a parse error, so Run never validates without a settings file.
  validate->needs(command_->get_option("--config"));
}

// False as well when Add was never called, since there is then no subcommand to ask.
bool QueueCommand::chosen() const {
  return command_ && command_->parsed();
}

// Exit codes: 0 for a finished listing (an absent queue file included) with no findings, 1 for a
// failure, 2 for a damaged queue, 3 when validation found something. The listing is printed before
// validation starts, so it still reaches stdout if the server cannot be reached.
int QueueCommand::Run() const {
  std::string error;
  bool damaged = false;
  std::string report = QueueReport(dataDir_, error, &damaged);
  if (!error.empty()) {
    std::fprintf(stderr, "duel queue: %s\n", error.c_str());
    return damaged ? 2 : 1;
  }
  std::fputs(report.c_str(), stdout);
  if (!validate_) return 0;
  int findings = 0;
  std::string validation = ValidationReport(dataDir_, configFile_, findings, error);
  if (!error.empty()) {
    std::fprintf(stderr, "duel queue: %s\n", error.c_str());
    return 1;
  }
  std::fputs(validation.c_str(), stdout);
  return findings > 0 ? 3 : 0;
}

// A non-empty `error` is the caller's sign of failure and is not cleared here, so pass it in
// empty. `damaged` may be null; it becomes true only for a queue that is there but damaged, which
// lets Run tell exit 2 from exit 1.
std::string QueueReport(const std::filesystem::path& dataDir, std::string& error, bool* damaged) {
  if (damaged) *damaged = false;
  using engine::services::AnalyticsService;
  // The services that upload are always listed, so an empty queue reads as such.
  const std::vector<std::string> services = {
      std::string(engine::services::AnalyticsServiceName(AnalyticsService::GameAnalytics)),
      std::string(engine::services::AnalyticsServiceName(AnalyticsService::GoogleAnalytics))};
  // A mistyped folder must not read as "nothing waits".
  std::error_code ec;
  // The error-code overload does not throw; the checks below go by the returned status alone.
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
  // An absent file is an answer, not an error: a player who never queued anything has none.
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

// Sends every queued event in batches, one request at a time, and adds the messages that come back
// to `findings`. The first request without a readable answer ends the run and discards the text of
// earlier batches.
std::string ValidationReport(const std::filesystem::path& dataDir,
                             const std::filesystem::path& configFile, int& findings,
                             std::string& error) {
  using engine::services::AnalyticsService;
  findings = 0;
  nlohmann::json overrides;
  std::vector<std::string> warnings;
  if (!content::ReadConfigOverrides(configFile, overrides, error, warnings)) return {};
  engine::services::AnalyticsUploadSettings settings;
  // A missing section or key falls back to an empty object or string, so every gap ends up in the
  // one check for empty settings below.
  const nlohmann::json analytics = overrides.value("GameSettings", nlohmann::json::object())
                                       .value("Analytics", nlohmann::json::object());
  settings.googleAnalyticsEndpoint = analytics.value("GoogleAnalyticsEndpoint", "");
  settings.googleAnalyticsMeasurementId = analytics.value("GoogleAnalyticsMeasurementId", "");
  settings.googleAnalyticsApiSecret = analytics.value("GoogleAnalyticsApiSecret", "");
  settings.googleAnalyticsValidate = true;
  settings.clientId = "duel-queue-validate";
  if (settings.googleAnalyticsEndpoint.empty() || settings.googleAnalyticsMeasurementId.empty() ||
      settings.googleAnalyticsApiSecret.empty()) {
    error = configFile.string() +
            " does not set GameSettings.Analytics' GoogleAnalyticsEndpoint, "
            "GoogleAnalyticsMeasurementId and GoogleAnalyticsApiSecret";
    return {};
  }
  const std::filesystem::path file = dataDir / "analytics" / "queue.sqlite";
  if (engine::EntryAt(file) == engine::EntryKind::Missing)
    return "google_analytics: nothing queued to validate\n";
  engine::services::AnalyticsQueue queue;
  if (!queue.Open(file, error, /*readOnly=*/true)) {
    error = "cannot read " + file.string() + ": " + error;
    return {};
  }
  auto uploader =
      engine::services::MakeServiceUploader(AnalyticsService::GoogleAnalytics, settings, {});
  const std::string name(engine::services::AnalyticsServiceName(AnalyticsService::GoogleAnalytics));
  // Limits this large (2^30 and 2^40) are meant to take the whole backlog at once; the loop below
  // cuts it into batches.
  const std::vector<engine::services::QueuedEvent> all =
      queue.Peek(name, static_cast<std::size_t>(1) << 30, static_cast<std::size_t>(1) << 40);
  if (all.empty()) return name + ": nothing queued to validate\n";
  auto secrets = settings.Secrets();
  engine::WorldOptions options;
  options.persistentDataPath = dataDir;
  // The world is here for its HTTP service and main-thread queue; no scene or frame runs in it.
  engine::World world(options);
  std::string out;
  std::size_t from = 0;
  for (int number = 1; from < all.size(); ++number) {
    // The batches the game would send: as many events as one request takes and its size allows.
    std::vector<engine::services::QueuedEvent> batch;
    std::size_t bytes = 0;
    // The first event is taken whatever its size, otherwise one larger than the limit would stop
    // `from` from advancing and the outer loop would never end. With a limit of 100 bytes,
    // payloads of 60, 50 and 120 go out as three batches: 60 + 50 and 50 + 120 are both too much,
    // and 120 travels alone.
    while (from < all.size() && batch.size() < uploader->maxBatchEvents() &&
           (batch.empty() || bytes + all[from].payload.size() <= uploader->maxBatchBytes())) {
      bytes += all[from].payload.size();
      batch.push_back(all[from++]);
    }
    const engine::services::UploadRequest request = uploader->Batch(batch);
    engine::HttpOptions http;
    http.timeoutSeconds = 30;
    http.maxBodyBytes = 1u << 20;
    http.headers = request.headers;
    // Without redirects, the queued events go only to the address the uploader built.
    http.followRedirects = false;
    auto answer = world.Service<engine::Http>().Post(request.url, request.body, http);
    // No frame loop runs here to empty the main-thread queue, so the wait does it itself; the
    // short sleep keeps it from spinning.
    while (!answer->isDone()) {
      world.mainThread()->Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const engine::HttpResult& result = answer->result();
    bool readable = false;
    const std::vector<std::string> lines =
        engine::services::MeasurementProtocolValidationMessages(result.body, readable);
    // Status 0 means there is no HTTP code to show, so the transport's error text is used. The
    // message contains the request URL, hence the redaction.
    if (!result.ok || !readable) {
      error = engine::services::RedactSecrets(
          "the validation server at " + request.url + " gave no validation answer (" +
              (result.status ? "HTTP " + std::to_string(result.status) : result.errorText) + ")",
          secrets);
      return {};
    }
    out += fmt::format("{} batch {} ({} events): {}\n", name, number, batch.size(),
                       lines.empty() ? "valid" : std::to_string(lines.size()) + " findings");
    // The server's messages may quote parts of the request, so they are redacted too.
    for (const std::string& line : lines)
      out += "  " + engine::services::RedactSecrets(line, secrets) + "\n";
    findings += static_cast<int>(lines.size());
  }
  return out;
}

}  // namespace duel_app
