#include "sdk/services/analytics_upload.h"

#include <sys/random.h>
#include <sys/utsname.h>

#include <cerrno>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <utility>

#include "engine/media/base64.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/safe_file.h"
#include "sdk/services/gzip.h"
#include "sdk/services/json_line.h"
#include "sdk/services/sha256.h"

namespace engine::services {
namespace {

using Json = nlohmann::json;

// Characters of a URL component that need no percent-encoding (RFC 3986 unreserved).
std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  AppendJsonEscaped(out, text);
  out += '"';
  return out;
}

std::string TrimSlash(std::string endpoint) {
  while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
  return endpoint;
}

// Characters, not bytes: the protocol's lengths count characters.
std::size_t Utf8Characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// ---- Google Analytics v4: the Measurement Protocol ----

constexpr std::size_t kMpMaxEvents = 25;
constexpr std::size_t kMpMaxParams = 25;
constexpr std::size_t kMpMaxNameLength = 40;
constexpr std::size_t kMpMaxValueLength = 100;
// The post body must stay under 130 kB; leave room for the envelope.
constexpr std::size_t kMpMaxBatchBytes = 120 * 1024;

// Reserved by the protocol whatever the stream.
constexpr std::array<std::string_view, 35> kMpReservedEventNames = {
    "ad_activeview",
    "ad_click",
    "ad_exposure",
    "ad_query",
    "ad_reward",
    "adunit_exposure",
    "app_background",
    "app_clear_data",
    "app_exception",
    "app_remove",
    "app_store_refund",
    "app_store_subscription_cancel",
    "app_store_subscription_convert",
    "app_store_subscription_renew",
    "app_update",
    "app_upgrade",
    "dynamic_link_app_open",
    "dynamic_link_app_update",
    "dynamic_link_first_open",
    "error",
    "firebase_campaign",
    "firebase_in_app_message_action",
    "firebase_in_app_message_dismiss",
    "firebase_in_app_message_impression",
    "first_open",
    "first_visit",
    "in_app_purchase",
    "notification_dismiss",
    "notification_foreground",
    "notification_open",
    "notification_receive",
    "os_update",
    "session_start",
    "session_start_with_rollout",
    "user_engagement"};
// Reserved in a web stream (the one a measurement id names): gtag's own and enhanced
// measurement's events.
constexpr std::array<std::string_view, 12> kMpWebReservedEventNames = {
    "ad_impression",  "click",          "file_download", "form_start",
    "form_submit",    "page_view",      "scroll",        "view_complete",
    "video_complete", "video_progress", "video_start",   "view_search_results"};
constexpr std::array<std::string_view, 3> kMpReservedPrefixes = {"firebase_", "google_", "ga_"};
// Event names of a web stream may not begin with it either.
constexpr std::string_view kMpWebReservedEventPrefix = "query_id";
// Parameters the service sets itself (session_id and engagement_time_msec are the two the
// protocol asks the sender to give, so they are not among them).
constexpr std::array<std::string_view, 3> kMpReservedParameterNames = {"firebase_conversion",
                                                                       "gclid", "session_number"};
constexpr std::array<std::string_view, 5> kMpReservedUserPropertyNames = {
    "first_open_after_install", "first_open_time", "first_visit_time", "last_deep_link_referrer",
    "user_id"};
constexpr std::size_t kMpMaxUserProperties = 25;
constexpr std::size_t kMpMaxUserPropertyNameLength = 24;
constexpr std::size_t kMpMaxUserPropertyValueLength = 36;
// The service files an older event as 72 hours old; such events are dropped instead.
constexpr std::int64_t kMpMaxEventAgeMs = 72LL * 3600 * 1000;

template <std::size_t N>
bool Among(const std::array<std::string_view, N>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Empty when `name` may name an event, a parameter or (with its shorter limit) a user
// property.
std::string CheckMpName(std::string_view what, std::string_view name,
                        std::size_t maxLength = kMpMaxNameLength) {
  if (name.empty()) return std::string(what) + " is empty";
  if (name.size() > maxLength)
    return std::string(what) + " '" + std::string(name) + "' is longer than " +
           std::to_string(maxLength) + " characters";
  auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!alpha(name.front()))
    return std::string(what) + " '" + std::string(name) + "' does not start with a letter";
  for (char c : name)
    if (!alpha(c) && !(c >= '0' && c <= '9') && c != '_')
      return std::string(what) + " '" + std::string(name) +
             "' has characters other than letters, digits and underscores";
  for (std::string_view prefix : kMpReservedPrefixes)
    if (StartsWith(name, prefix))
      return std::string(what) + " '" + std::string(name) + "' uses the reserved prefix " +
             std::string(prefix);
  return {};
}

std::string MpCollectUrl(const AnalyticsUploadSettings& s) {
  return TrimSlash(s.googleAnalyticsEndpoint) +
         (s.googleAnalyticsValidate ? "/debug/mp/collect" : "/mp/collect") +
         "?measurement_id=" + PercentEncode(s.googleAnalyticsMeasurementId) +
         "&api_secret=" + PercentEncode(s.googleAnalyticsApiSecret);
}

class GoogleAnalyticsUploader final : public ServiceUploader {
 public:
  explicit GoogleAnalyticsUploader(const AnalyticsUploadSettings& s)
      : url_(MpCollectUrl(s)),
        clientId_(s.clientId),
        sessionId_(s.sessionStartMs / 1000),
        lastEventMs_(s.sessionStartMs) {}

  AnalyticsService service() const override { return AnalyticsService::GoogleAnalytics; }

  // Time in the background is no engagement.
  std::optional<std::string> Paused(bool paused, std::string_view, std::int64_t nowMs) override {
    if (paused && pausedAtMs_ < 0) {
      pausedAtMs_ = nowMs;
    } else if (!paused && pausedAtMs_ >= 0) {
      backgroundMs_ += std::max<std::int64_t>(0, nowMs - pausedAtMs_);
      pausedAtMs_ = -1;
    }
    return std::nullopt;
  }
  std::size_t maxBatchEvents() const override { return kMpMaxEvents; }
  std::size_t maxBatchBytes() const override { return kMpMaxBatchBytes; }
  std::int64_t maxEventAgeMs() const override { return kMpMaxEventAgeMs; }

  std::optional<std::string> Encode(const Json& record, std::string_view eventId,
                                    std::int64_t nowMs, std::string& problem) override {
    problem.clear();
    if (record.value("op", "") == "SetUserProperty") {
      // Not an event: the properties go with every request from now on.
      const std::string key = record.value("name", "");
      const std::string value = record.value("value", "");
      problem = CheckMeasurementProtocolUserProperty(key, value);
      if (problem.empty() && !userProperties_.contains(key) &&
          userProperties_.size() >= kMpMaxUserProperties)
        problem = "more than 25 user properties ('" + key + "' is left out)";
      if (problem.empty()) userProperties_[key] = value;
      return std::nullopt;
    }
    if (record.value("op", "") != "LogEvent") return std::nullopt;
    const std::string name = record.value("category", "");
    Json params = Json::object();
    params["action"] = record.value("action", "");
    params["label"] = record.value("label", "");
    params["value"] = record.value("value", std::int64_t{0});
    params["event_id"] = eventId;
    // Sessions and the Realtime report count only events that carry these two. The
    // engagement is the foreground time since the previous event, at least 1 ms (0 would
    // not count the user as engaged), so the events of a session add up to its time in front.
    params["session_id"] = sessionId_;
    params["engagement_time_msec"] = EngagementSince(nowMs);
    problem = CheckMeasurementProtocolEvent(name, params);
    if (!problem.empty()) return std::nullopt;
    Json event = {
        {"name", name}, {"params", std::move(params)}, {"timestamp_micros", nowMs * 1000}};
    return event.dump();
  }

  UploadRequest Batch(const std::vector<QueuedEvent>& batch) const override {
    UploadRequest r;
    r.url = url_;
    r.headers = {{"Content-Type", "application/json"}};
    r.body = "{\"client_id\":" + Quoted(clientId_);
    if (!userProperties_.empty()) {
      Json properties = Json::object();
      for (const auto& [key, value] : userProperties_) properties[key] = {{"value", value}};
      r.body += ",\"user_properties\":" + properties.dump();
    }
    r.body += ",\"events\":[";
    for (std::size_t i = 0; i < batch.size(); ++i) {
      if (i > 0) r.body += ',';
      r.body += batch[i].payload;
    }
    r.body += "]}";
    r.events = batch.size();
    r.lastSeq = batch.back().seq;
    return r;
  }

 private:
  std::int64_t EngagementSince(std::int64_t nowMs) {
    std::int64_t background = backgroundMs_;
    if (pausedAtMs_ >= 0) {
      background += std::max<std::int64_t>(0, nowMs - pausedAtMs_);
      pausedAtMs_ = nowMs;
    }
    const std::int64_t engaged = nowMs - lastEventMs_ - background;
    lastEventMs_ = nowMs;
    backgroundMs_ = 0;
    return std::max<std::int64_t>(1, engaged);
  }

  std::string url_;
  std::string clientId_;
  std::int64_t sessionId_;         // the run's start in Unix seconds, as gtag numbers them
  std::int64_t lastEventMs_;       // the previous event (or the session's start)
  std::int64_t pausedAtMs_ = -1;   // in the background since then
  std::int64_t backgroundMs_ = 0;  // background time since the previous event
  std::map<std::string, std::string> userProperties_;  // as the game last set them
};

// ---- GameAnalytics: the collector REST API v2 ----

constexpr std::size_t kGaMaxBatchEvents = 100;
// The collector takes up to 1 MB a request; the gzipped body of this much JSON is far smaller.
constexpr std::size_t kGaMaxBatchBytes = 512 * 1024;
constexpr std::string_view kGaSdkVersion = "rest api v2";

// "digits(.digits){0,2}" of a version written with dots or underscores ("17_1_2"), or "".
std::string VersionDigits(std::string_view text) {
  std::string version;
  int dots = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      version += c;
    } else if ((c == '.' || c == '_') && dots < 2 && !version.empty() && version.back() != '.') {
      version += '.';
      ++dots;
    } else {
      break;
    }
  }
  while (!version.empty() && version.back() == '.') version.pop_back();
  return version;
}

}  // namespace

std::pair<std::string, std::string> GameAnalyticsPlatform(std::string_view userAgent) {
  // In a browser, as the service's JavaScript client reads it: the system the page runs on.
  if (!userAgent.empty()) {
    struct Rule {
      std::string_view marker, platform;
    };
    // Android before Linux (its agents name both), iOS devices before Mac OS X (an iPad's
    // "like Mac OS X").
    static constexpr Rule kRules[] = {{"Android ", "android"},  {"iPhone OS ", "ios"},
                                      {"CPU OS ", "ios"},       {"Windows NT ", "windows"},
                                      {"Mac OS X ", "mac_osx"}, {"Linux", "linux"}};
    for (const Rule& rule : kRules) {
      const std::size_t at = userAgent.find(rule.marker);
      if (at == std::string_view::npos) continue;
      std::string version = VersionDigits(userAgent.substr(at + rule.marker.size()));
      if (version.empty()) version = "0";
      return {std::string(rule.platform), std::string(rule.platform) + " " + version};
    }
  }
  std::string platform = "linux";
  std::string version;
  utsname u{};
  if (uname(&u) == 0) {
    if (std::string_view(u.sysname) == "Emscripten") platform = "webgl";
    version = VersionDigits(u.release);
  }
  if (version.empty()) version = "0";
  return {platform, platform + " " + version};
}

namespace {

// What the service's own client keeps between launches, beside the queue: the last session
// number given, custom dimension 01, each progression's Fails since its last Complete, and
// the session still open (so that a run killed before its session ended gets the end, with
// the session's length, at the next launch).
struct GaSavedState {
  std::int64_t sessionNumber = 0;
  std::string custom01;
  std::map<std::string, int> fails;
  std::string openId;  // empty: no session open
  std::int64_t openNumber = 0;
  std::int64_t openStartMs = 0;
  std::int64_t openLastMs = 0;  // its latest event
};

GaSavedState ReadGaState(const std::filesystem::path& file) {
  GaSavedState state;
  if (file.empty()) return state;
  // Read as a regular file only: a FIFO planted here would otherwise never answer.
  std::string error;
  std::optional<std::string> text = engine::ReadRegularFile(file, 64 * 1024, error);
  if (!text) return state;
  const Json j = Json::parse(*text, nullptr, false);
  if (j.is_number_integer()) {  // an older build kept the session number alone
    state.sessionNumber = j.get<std::int64_t>();
    return state;
  }
  if (!j.is_object()) return state;  // missing or unreadable: start afresh
  auto integer = [&](const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
  };
  state.sessionNumber = std::max<std::int64_t>(0, integer("session_num"));
  if (auto it = j.find("custom_01"); it != j.end() && it->is_string()) state.custom01 = *it;
  if (auto it = j.find("fails"); it != j.end() && it->is_object())
    for (auto f = it->begin(); f != it->end(); ++f)
      if (f->is_number_integer())
        state.fails[f.key()] = static_cast<int>(std::clamp<std::int64_t>(*f, 0, 1'000'000));
  if (auto it = j.find("open"); it != j.end() && it->is_object() && it->contains("session_id") &&
                                (*it)["session_id"].is_string()) {
    state.openId = (*it)["session_id"];
    state.openNumber = it->value("session_num", std::int64_t{0});
    state.openStartMs = it->value("start_ms", std::int64_t{0});
    state.openLastMs = it->value("last_ms", state.openStartMs);
  }
  return state;
}

// Written whole: a kill leaves the old state or the new one, never half of one. Failing that,
// the next launch only repeats a session number.
void WriteGaState(const std::filesystem::path& file, const GaSavedState& state) {
  if (file.empty()) return;
  Json j = {{"session_num", state.sessionNumber}, {"fails", state.fails}};
  if (!state.custom01.empty()) j["custom_01"] = state.custom01;
  if (!state.openId.empty())
    j["open"] = {{"session_id", state.openId},
                 {"session_num", state.openNumber},
                 {"start_ms", state.openStartMs},
                 {"last_ms", state.openLastMs}};
  // Replaced whole through a fresh temporary file, so a link here is replaced, never written
  // through.
  const std::string text = j.dump() + "\n";
  engine::ReplaceFileAtomically(
      file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

class GameAnalyticsUploader final : public ServiceUploader {
 public:
  GameAnalyticsUploader(const AnalyticsUploadSettings& s, const std::filesystem::path& stateFolder)
      : base_(TrimSlash(s.gameAnalyticsEndpoint) + "/v2/" + PercentEncode(s.gameAnalyticsGameKey)),
        secret_(s.gameAnalyticsSecretKey),
        gzip_(s.gameAnalyticsGzip),
        userId_(s.clientId),
        build_(s.build),
        sessionId_(NewUuid()),
        launchNumber_(std::max<std::int64_t>(1, s.sessionNumber)),
        sessionNumber_(launchNumber_),
        stateFile_(stateFolder.empty() ? std::filesystem::path()
                                       : stateFolder / "gameanalytics_session"),
        state_(ReadGaState(stateFile_)) {
    std::tie(platform_, osVersion_) = GameAnalyticsPlatform(s.userAgent);
  }

  AnalyticsService service() const override { return AnalyticsService::GameAnalytics; }
  std::size_t maxBatchEvents() const override { return kGaMaxBatchEvents; }
  std::size_t maxBatchBytes() const override { return kGaMaxBatchBytes; }
  // At the cap the design events go first: the user, session and business events are what
  // the service builds its sessions, users and revenue from.
  bool DropFirst(std::string_view payload) const override {
    return payload.find("\"category\":\"design\"") != std::string_view::npos;
  }

  std::optional<std::string> Encode(const Json& record, std::string_view eventId,
                                    std::int64_t nowMs, std::string& problem) override {
    problem.clear();
    const std::string op = record.value("op", "");
    Json event;
    if (op == "Initialize") {
      allowed01_.clear();
      if (auto it = record.find("customDimensions01"); it != record.end() && it->is_array())
        for (const Json& v : *it)
          if (v.is_string()) allowed01_.push_back(v.get<std::string>());
      // As the client library does: the dimension set in an earlier launch stays.
      if (Allowed01(state_.custom01)) custom01_ = state_.custom01;
      started_ = true;
      EndKilledSession();
      return StartSession(eventId, nowMs);
    } else if (op == "SetCustomDimension01") {
      // As the client library does: a value outside the configured list is ignored.
      const std::string value = record.value("value", "");
      if (Allowed01(value)) {
        custom01_ = value;
        state_.custom01 = value;
        dirty_ = true;
      }
      return std::nullopt;
    } else if (op == "NewDesignEvent") {
      const std::string id = record.value("eventName", "");
      problem = CheckGameAnalyticsEventId(id);
      if (!problem.empty()) return std::nullopt;
      event = {{"category", "design"}, {"event_id", id}};
      if (auto it = record.find("value"); it != record.end() && it->is_number())
        event["value"] = it->get<double>();
    } else if (op == "NewProgressionEvent") {
      const std::string status = record.value("status", "");
      const std::string progression = record.value("progression01", "");
      problem = CheckGameAnalyticsEventId(progression, 3);
      if (!problem.empty()) return std::nullopt;
      event = {{"category", "progression"}, {"event_id", status + ":" + progression}};
      // As the client library counts: a Complete is attempt Fails + 1 since the last Complete
      // of that progression (kept across launches); a Fail carries no number.
      if (status == "Fail") {
        ++state_.fails[progression];
        dirty_ = true;
      } else if (status == "Complete") {
        auto it = state_.fails.find(progression);
        event["attempt_num"] = (it == state_.fails.end() ? 0 : it->second) + 1;
        if (it != state_.fails.end()) state_.fails.erase(it);
        dirty_ = true;
      }
    } else {
      return std::nullopt;
    }
    Touch(nowMs);
    return Annotated(std::move(event), eventId, nowMs);
  }

  std::vector<std::pair<std::string, std::string>> TakePreceding() override {
    return std::exchange(preceding_, {});
  }

  void Persist() override {
    if (!dirty_) return;
    dirty_ = false;
    WriteGaState(stateFile_, state_);
  }

  std::optional<std::string> EndSession(std::string_view eventId, std::int64_t nowMs) override {
    if (sessionStartMs_ < 0) return std::nullopt;  // no session was started, or it ended
    Json event = {{"category", "session_end"},
                  {"length", std::max<std::int64_t>(0, (nowMs - sessionStartMs_) / 1000)}};
    sessionStartMs_ = -1;
    state_.openId.clear();
    dirty_ = true;
    std::string out = Annotated(std::move(event), eventId, nowMs);
    Persist();  // the end is queued: the next launch must not end the session again
    return out;
  }

  // As the service's mobile libraries do: a session lasts while the game is in front; going to
  // the background ends it, coming back starts a new one (its own id, a new session start).
  std::optional<std::string> Paused(bool paused, std::string_view eventId,
                                    std::int64_t nowMs) override {
    if (paused) return EndSession(eventId, nowMs);
    if (sessionStartMs_ >= 0 || !started_) return std::nullopt;
    sessionId_ = NewUuid();
    return StartSession(eventId, nowMs);
  }

  void SetServerTimeOffset(std::int64_t seconds) override { offsetSeconds_ = seconds; }

  std::optional<UploadRequest> Init() const override {
    Json body = {
        {"platform", platform_}, {"os_version", osVersion_}, {"sdk_version", kGaSdkVersion}};
    return Signed(base_ + "/init", body.dump(), 0, 0);
  }

  UploadRequest Batch(const std::vector<QueuedEvent>& batch) const override {
    std::string body = "[";
    std::vector<std::string> sessions;
    for (std::size_t i = 0; i < batch.size(); ++i) {
      if (i > 0) body += ',';
      Json event = Json::parse(batch[i].payload, nullptr, false);
      if (event.is_object() && event.contains("session_id") && event["session_id"].is_string()) {
        std::string session = event["session_id"];
        if (std::find(sessions.begin(), sessions.end(), session) == sessions.end())
          sessions.push_back(std::move(session));
      }
      body +=
          offsetSeconds_ == 0 ? batch[i].payload : ServerTimed(std::move(event), batch[i].payload);
    }
    body += ']';
    UploadRequest r = Signed(base_ + "/events", body, batch.size(), batch.back().seq);
    r.sessions = std::move(sessions);
    return r;
  }

 private:
  bool Allowed01(const std::string& value) const {
    return !value.empty() &&
           std::find(allowed01_.begin(), allowed01_.end(), value) != allowed01_.end();
  }

  // The session start (the "user" event) of a new session, which is kept as the open one.
  std::string StartSession(std::string_view eventId, std::int64_t nowMs) {
    sessionStartMs_ = nowMs;
    // session_num counts the sessions since the install. A launch can hold several (one per
    // return from the background), so the launch count alone would repeat numbers: the last
    // number given is kept, as the service's own library keeps it.
    sessionNumber_ = std::max(state_.sessionNumber + 1, launchNumber_);
    state_.sessionNumber = sessionNumber_;
    state_.openId = sessionId_;
    state_.openNumber = sessionNumber_;
    state_.openStartMs = nowMs;
    state_.openLastMs = nowMs;
    savedLastMs_ = nowMs;
    dirty_ = true;
    return Annotated({{"category", "user"}}, eventId, nowMs);
  }

  // The session an earlier run left open (it was killed, or its end never got queued) ends
  // now, at its last event, before this launch's session starts.
  void EndKilledSession() {
    if (state_.openId.empty() || state_.openId == sessionId_) return;
    const std::string id = NewUuid();
    Json event = {
        {"category", "session_end"},
        {"length", std::max<std::int64_t>(0, (state_.openLastMs - state_.openStartMs) / 1000)}};
    std::swap(sessionId_, state_.openId);
    std::swap(sessionNumber_, state_.openNumber);
    preceding_.emplace_back(id, Annotated(std::move(event), id, state_.openLastMs));
    std::swap(sessionId_, state_.openId);
    std::swap(sessionNumber_, state_.openNumber);
    state_.openId.clear();
    dirty_ = true;
  }

  // The open session's latest event, written out with the writer's next cycle, at most every
  // 10 s of play: each write is synced to the disk, and a killed session's length may be
  // that much short.
  void Touch(std::int64_t nowMs) {
    if (state_.openId.empty() || nowMs <= state_.openLastMs) return;
    const bool due = nowMs - savedLastMs_ >= 10'000;
    state_.openLastMs = nowMs;
    if (due) {
      savedLastMs_ = nowMs;
      dirty_ = true;
    }
  }

  // The fields every event carries, then its id.
  std::string Annotated(Json event, std::string_view eventId, std::int64_t nowMs) const {
    event["v"] = 2;
    event["user_id"] = userId_;
    event["client_ts"] = nowMs / 1000;
    event["sdk_version"] = kGaSdkVersion;
    event["os_version"] = osVersion_;
    event["manufacturer"] = "unknown";
    event["device"] = "unknown";
    event["platform"] = platform_;
    event["session_id"] = sessionId_;
    event["session_num"] = sessionNumber_;
    if (!build_.empty()) event["build"] = build_;
    if (!custom01_.empty()) event["custom_01"] = custom01_;
    event["event_uuid"] = eventId;
    return event.dump();
  }

  UploadRequest Signed(std::string url, const std::string& json, std::size_t events,
                       std::int64_t lastSeq) const {
    UploadRequest r;
    r.url = std::move(url);
    std::optional<std::string> gz = gzip_ ? GzipCompress(json) : std::nullopt;
    r.body = gz ? std::move(*gz) : json;
    r.headers = {{"Content-Type", "application/json"},
                 {"Authorization",
                  Base64Encode(std::string_view(
                      reinterpret_cast<const char*>(HmacSha256(secret_, r.body).data()), 32))}};
    if (gz) r.headers.emplace_back("Content-Encoding", "gzip");
    r.events = events;
    r.lastSeq = lastSeq;
    return r;
  }

  // The queue keeps the device's clock; what is sent is on the collector's, so a device whose
  // clock is wrong still reports when things happened.
  std::string ServerTimed(Json event, const std::string& payload) const {
    if (!event.is_object() || !event.contains("client_ts") ||
        !event["client_ts"].is_number_integer())
      return payload;
    event["client_ts"] = event["client_ts"].get<std::int64_t>() + offsetSeconds_;
    return event.dump();
  }

  std::string base_;
  std::string secret_;
  bool gzip_;
  std::string userId_;
  std::string build_;
  std::string sessionId_;
  std::int64_t launchNumber_;
  std::int64_t sessionNumber_;
  std::filesystem::path stateFile_;
  GaSavedState state_;
  bool dirty_ = false;            // state_ changed since it was written
  std::int64_t savedLastMs_ = 0;  // the open session's latest event as last marked for writing
  std::vector<std::pair<std::string, std::string>> preceding_;
  std::string platform_;
  std::string osVersion_;
  std::vector<std::string> allowed01_;
  std::string custom01_;
  std::int64_t sessionStartMs_ = -1;  // when the running session's start was queued
  bool started_ = false;              // the client library was initialised in this run
  std::int64_t offsetSeconds_ = 0;    // the collector's clock minus the device's
};

}  // namespace

bool AnalyticsUploadSettings::Uploads(AnalyticsService service) const {
  switch (service) {
    case AnalyticsService::GoogleAnalytics:
      return !googleAnalyticsEndpoint.empty();
    case AnalyticsService::GameAnalytics:
      return !gameAnalyticsEndpoint.empty();
    default:
      return false;
  }
}

std::vector<std::string_view> AnalyticsUploadSettings::Secrets() const {
  return {googleAnalyticsApiSecret, gameAnalyticsSecretKey};
}

std::unique_ptr<ServiceUploader> MakeServiceUploader(AnalyticsService service,
                                                     const AnalyticsUploadSettings& settings,
                                                     const std::filesystem::path& stateFolder) {
  switch (service) {
    case AnalyticsService::GoogleAnalytics:
      return std::make_unique<GoogleAnalyticsUploader>(settings);
    case AnalyticsService::GameAnalytics:
      return std::make_unique<GameAnalyticsUploader>(settings, stateFolder);
    default:
      return nullptr;
  }
}

std::string CheckMeasurementProtocolEvent(std::string_view name, const Json& params) {
  if (std::string why = CheckMpName("the event name", name); !why.empty()) return why;
  if (Among(kMpReservedEventNames, name) || Among(kMpWebReservedEventNames, name))
    return "the event name '" + std::string(name) + "' is reserved";
  if (StartsWith(name, kMpWebReservedEventPrefix))
    return "the event name '" + std::string(name) + "' uses the reserved prefix query_id";
  if (!params.is_object()) return "the parameters are not an object";
  if (params.size() > kMpMaxParams) return "more than 25 parameters";
  for (auto it = params.begin(); it != params.end(); ++it) {
    if (std::string why = CheckMpName("the parameter name", it.key()); !why.empty()) return why;
    if (Among(kMpReservedParameterNames, it.key()))
      return "the parameter name '" + it.key() + "' is reserved";
    if (it->is_string() && Utf8Characters(it->get_ref<const std::string&>()) > kMpMaxValueLength)
      return "the parameter '" + it.key() + "' is longer than 100 characters";
    if (!it->is_string() && !it->is_number())
      return "the parameter '" + it.key() + "' is neither a text nor a number";
  }
  return {};
}

std::string CheckMeasurementProtocolUserProperty(std::string_view name, std::string_view value) {
  if (std::string why = CheckMpName("the user property name", name, kMpMaxUserPropertyNameLength);
      !why.empty())
    return why;
  if (Among(kMpReservedUserPropertyNames, name))
    return "the user property name '" + std::string(name) + "' is reserved";
  if (Utf8Characters(value) > kMpMaxUserPropertyValueLength)
    return "the user property '" + std::string(name) + "' is longer than 36 characters";
  return {};
}

std::vector<std::string> MeasurementProtocolValidationMessages(std::string_view answer,
                                                               bool& readable) {
  std::vector<std::string> out;
  Json body = Json::parse(answer, nullptr, false);
  readable = body.is_object() && body.contains("validationMessages") &&
             body["validationMessages"].is_array();
  if (!readable) return out;
  for (const Json& m : body["validationMessages"]) {
    if (!m.is_object()) continue;
    std::string line = m.value("description", std::string("(no description)"));
    if (std::string field = m.value("fieldPath", std::string()); !field.empty())
      line = field + ": " + line;
    if (std::string code = m.value("validationCode", std::string()); !code.empty())
      line += " (" + code + ")";
    out.push_back(std::move(line));
  }
  return out;
}

std::string CheckGameAnalyticsEventId(std::string_view eventId, std::size_t maxParts) {
  std::size_t parts = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = eventId.find(':', start);
    std::string_view part =
        eventId.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    ++parts;
    if (part.empty() || part.size() > 64)
      return "the event id '" + std::string(eventId) +
             "' has a part that is empty or longer than 64 characters";
    for (char c : part) {
      bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                std::string_view(" -_.()!?").find(c) != std::string_view::npos;
      if (!ok)
        return "the event id '" + std::string(eventId) +
               "' has a character outside letters, "
               "digits, spaces and - _ . ( ) ! ?";
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (parts > maxParts)
    return "the event id '" + std::string(eventId) + "' has more than " + std::to_string(maxParts) +
           " parts";
  return {};
}

std::string RedactSecrets(std::string text, const std::vector<std::string_view>& secrets) {
  for (std::string_view secret : secrets) {
    if (secret.empty()) continue;
    const std::string masked = MaskSecret(secret);
    for (const std::string& form : {std::string(secret), PercentEncode(secret)}) {
      for (std::size_t at = text.find(form); at != std::string::npos;
           at = text.find(form, at + masked.size()))
        text.replace(at, form.size(), masked);
    }
  }
  return text;
}

std::string NewUuid() {
  // The kernel's generator: ids must not repeat across the installs of the world, which a
  // generator seeded from one 32-bit draw cannot promise (two installs with the same seed
  // give the same ids).
  std::array<std::uint8_t, 16> bytes{};
  std::size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t got = ::getrandom(bytes.data() + have, bytes.size() - have, 0);
    if (got > 0) {
      have += static_cast<std::size_t>(got);
    } else if (got < 0 && errno != EINTR) {
      break;
    }
  }
  if (have < bytes.size()) {
    // Without getrandom (very old kernels): random_device reads the same source.
    std::random_device device;
    for (std::size_t i = have; i < bytes.size(); ++i)
      bytes[i] = static_cast<std::uint8_t>(device());
  }
  std::uint64_t hi = 0, lo = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    hi = (hi << 8) | bytes[i];
    lo = (lo << 8) | bytes[i + 8];
  }
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 10
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  auto put = [&](std::uint64_t v, int from, int to) {
    for (int shift = from; shift >= to; shift -= 4) out += kHex[(v >> shift) & 0xF];
  };
  put(hi, 60, 32);
  out += '-';
  put(hi, 28, 16);
  out += '-';
  put(hi, 12, 0);
  out += '-';
  put(lo, 60, 48);
  out += '-';
  put(lo, 44, 0);
  return out;
}

}  // namespace engine::services
