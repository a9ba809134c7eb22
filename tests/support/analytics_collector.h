#pragma once
// A stand-in for the services' collectors on 127.0.0.1 (cpp-httplib), for the upload tests. It
// checks every request the way the services document it and keeps the events it accepted:
// - Google Analytics v4: POST /mp/collect?measurement_id=..&api_secret=.. with a JSON body
//   {"client_id": text, "events": [1..25 of {"name", "params" {..}}]}, names and values within
//   the protocol's limits; every event's params carry "event_id", "session_id" and
//   "engagement_time_msec" (at least 1).
// - GameAnalytics: POST /v2/<game key>/init, then /v2/<game key>/events with a gzipped JSON
//   body (Content-Encoding: gzip) whose Authorization is the Base64 HMAC-SHA256 of the sent
//   (gzipped) body under the secret key; events carry v 2, user_id, session_id, session_num,
//   client_ts, sdk_version, os_version, platform, category and event_uuid; init comes before
//   events, and its answer gives the collector's clock (kServerTs).
// A request that breaks a rule is answered 400 and counted in `violations`. Answers can be
// scripted per request (a status and a Retry-After), and the server stopped and started again
// on the same port. Link the test binary with cpp-httplib.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/media/base64.h"
#include "sdk/services/analytics_upload.h"
#include "sdk/services/gzip.h"
#include "sdk/services/sha256.h"

namespace support {

class AnalyticsCollector {
 public:
  struct Event {
    std::string service;  // "google_analytics" or "gameanalytics"
    std::string id;       // event_id / event_uuid
    nlohmann::json body;  // the event as sent
  };
  struct Answer {
    Answer(int s = 200, std::string after = {}, std::string to = {})
        : status(s), retryAfter(std::move(after)), location(std::move(to)) {}
    int status;
    std::string retryAfter;  // empty: no header
    std::string location;    // empty: no header (a redirect's target)
  };

  static constexpr const char* kMeasurementId = "G-TEST12345";
  static constexpr const char* kApiSecret = "mp-secret-Zq81xT4v";
  static constexpr const char* kGameKey = "5c6bcb5402204249437fb5a7a80a4959";
  static constexpr const char* kSecretKey = "16813a12f718bc5c620f56944e1abc3ea13ccbac";
  /// The collector's clock, as its init answer gives it (Unix seconds).
  static constexpr long long kServerTs = 1700000000;

  AnalyticsCollector() { port_ = Start(0); }
  ~AnalyticsCollector() { Stop(); }

  int port() const { return port_; }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

  /// Settings that point both services here.
  engine::services::AnalyticsUploadSettings Settings() const {
    engine::services::AnalyticsUploadSettings s;
    s.googleAnalyticsEndpoint = origin();
    s.googleAnalyticsMeasurementId = kMeasurementId;
    s.googleAnalyticsApiSecret = kApiSecret;
    s.gameAnalyticsEndpoint = origin();
    s.gameAnalyticsGameKey = kGameKey;
    s.gameAnalyticsSecretKey = kSecretKey;
    s.clientId = "device-1";
    s.batchIntervalSeconds = 0;  // a waiting batch goes at the next frame
    return s;
  }

  /// Stops answering (connections are refused) until Start.
  void Stop() {
    if (!server_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
  }
  /// Serves again on the same port.
  void Restart() { Start(port_); }

  /// The next event requests (init excluded) of any service get these answers, in order.
  void Script(std::vector<Answer> answers) {
    std::lock_guard lock(mutex_);
    script_.insert(script_.end(), answers.begin(), answers.end());
  }
  /// While set, event requests wait before they are answered (a send in progress).
  void Hold(bool hold) { hold_ = hold; }

  std::vector<Event> events(const std::string& service = {}) const {
    std::lock_guard lock(mutex_);
    std::vector<Event> out;
    for (const Event& e : events_)
      if (service.empty() || e.service == service) out.push_back(e);
    return out;
  }
  /// Event requests received (answered or not, init excluded), per service.
  int requests(const std::string& service) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(service);
    return it == requests_.end() ? 0 : it->second;
  }
  int inits() const { return inits_; }
  /// Requests other than POST (a client that turned a POST into a GET), any path.
  int otherMethods() const { return otherMethods_; }
  /// The body of the next init answers (empty: the usual one, with kServerTs).
  void SetInitAnswer(std::string body) {
    std::lock_guard lock(mutex_);
    initAnswer_ = std::move(body);
  }
  /// Requests that broke a documented rule, with the reasons.
  std::vector<std::string> violations() const {
    std::lock_guard lock(mutex_);
    return violations_;
  }

 private:
  int Start(int port) {
    server_ = std::make_unique<httplib::Server>();
    // One request per connection: stopping then never waits for an idle keep-alive.
    server_->set_keep_alive_max_count(1);
    server_->Post("/mp/collect",
                  [this](const httplib::Request& q, httplib::Response& r) { Collect(q, r); });
    server_->Post(R"(/v2/([^/]+)/(init|events))",
                  [this](const httplib::Request& q, httplib::Response& r) { GameAnalytics(q, r); });
    server_->Get(".*", [this](const httplib::Request&, httplib::Response& r) {
      ++otherMethods_;
      r.status = 405;
    });
    int bound = port;
    if (port == 0) {
      bound = server_->bind_to_any_port("127.0.0.1");
    } else {
      for (int attempt = 0; attempt < 200 && !server_->bind_to_port("127.0.0.1", port); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
  }

  bool Refuse(httplib::Response& r, std::string why) {
    std::lock_guard lock(mutex_);
    violations_.push_back(std::move(why));
    r.status = 400;
    return true;
  }

  // The scripted answer for this event request, or none (then 200). Waits while held.
  bool Scripted(httplib::Response& r) {
    while (hold_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::lock_guard lock(mutex_);
    if (script_.empty()) return false;
    Answer a = script_.front();
    script_.pop_front();
    r.status = a.status;
    if (!a.retryAfter.empty()) r.set_header("Retry-After", a.retryAfter);
    if (!a.location.empty()) r.set_header("Location", a.location);
    return a.status < 200 || a.status >= 300;
  }

  void Collect(const httplib::Request& q, httplib::Response& r) {
    {
      std::lock_guard lock(mutex_);
      ++requests_["google_analytics"];
    }
    if (q.get_param_value("measurement_id") != kMeasurementId ||
        q.get_param_value("api_secret") != kApiSecret)
      return void(Refuse(r, "mp: measurement_id or api_secret wrong"));
    nlohmann::json body = nlohmann::json::parse(q.body, nullptr, false);
    if (!body.is_object() || !body.contains("client_id") || !body["client_id"].is_string() ||
        !body.contains("events") || !body["events"].is_array())
      return void(Refuse(r, "mp: body is not {client_id, events}"));
    if (body["events"].empty() || body["events"].size() > 25)
      return void(Refuse(r, "mp: not 1..25 events"));
    for (const auto& e : body["events"]) {
      if (!e.contains("name") || !e["name"].is_string() || !e.contains("params") ||
          !e["params"].is_object())
        return void(Refuse(r, "mp: event without name or params"));
      if (std::string why = engine::services::CheckMeasurementProtocolEvent(
              e["name"].get<std::string>(), e["params"]);
          !why.empty())
        return void(Refuse(r, "mp: " + why));
      if (!e["params"].contains("event_id")) return void(Refuse(r, "mp: no event_id"));
      // Without both, an event counts in no session and never shows in the Realtime report.
      if (!e["params"].contains("session_id") ||
          !e["params"]["engagement_time_msec"].is_number_integer() ||
          e["params"]["engagement_time_msec"].get<long long>() < 1)
        return void(Refuse(r, "mp: no session_id or engagement_time_msec"));
    }
    if (Scripted(r)) return;
    std::lock_guard lock(mutex_);
    for (const auto& e : body["events"])
      events_.push_back({"google_analytics", e["params"]["event_id"].get<std::string>(), e});
    r.status = 204;  // the protocol answers 2xx without a body
  }

  void GameAnalytics(const httplib::Request& q, httplib::Response& r) {
    const bool init = q.matches[2] == "init";
    if (!init) {
      std::lock_guard lock(mutex_);
      ++requests_["gameanalytics"];
    }
    if (q.matches[1] != kGameKey) return void(Refuse(r, "ga: unknown game key"));
    if (q.get_header_value("Content-Encoding") != "gzip")
      return void(Refuse(r, "ga: body not gzipped"));
    // cpp-httplib inflates a gzip body before a handler sees it (a request that is not valid
    // gzip never gets here). The bytes that were sent are that text deflated again with the
    // client's zlib settings, which is deterministic; the signature must be theirs.
    std::optional<std::string> plain = q.body;
    std::optional<std::string> sent = engine::services::GzipCompress(*plain);
    if (!sent) return void(Refuse(r, "ga: cannot rebuild the gzip body"));
    auto digest = engine::services::HmacSha256(kSecretKey, *sent);
    std::string expected = engine::Base64Encode(
        std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
    if (q.get_header_value("Authorization") != expected)
      return void(Refuse(r, "ga: Authorization is not the HMAC of the gzipped body"));
    nlohmann::json body = nlohmann::json::parse(*plain, nullptr, false);
    if (init) {
      if (!body.is_object() || !body.contains("platform") || !body.contains("os_version") ||
          !body.contains("sdk_version"))
        return void(Refuse(r, "ga: init body incomplete"));
      ++inits_;
      std::string answer;
      {
        std::lock_guard lock(mutex_);
        answer = initAnswer_;
      }
      if (answer.empty())
        answer = R"({"enabled":true,"server_ts":)" + std::to_string(kServerTs) + R"(,"flags":[]})";
      r.set_content(answer, "application/json");
      return;
    }
    if (inits_ == 0) return void(Refuse(r, "ga: events before init"));
    if (!body.is_array() || body.empty()) return void(Refuse(r, "ga: events not a JSON array"));
    for (const auto& e : body) {
      for (const char* field :
           {"v", "user_id", "client_ts", "sdk_version", "os_version", "manufacturer", "device",
            "platform", "session_id", "session_num", "category", "event_uuid"})
        if (!e.contains(field)) return void(Refuse(r, std::string("ga: event without ") + field));
      const std::string category = e["category"];
      if ((category == "design" || category == "progression") && !e.contains("event_id"))
        return void(Refuse(r, "ga: design/progression event without event_id"));
      if (category == "progression") {
        const std::string id = e["event_id"];
        if (id.rfind("Start:", 0) != 0 && !e.contains("attempt_num"))
          return void(Refuse(r, "ga: complete/fail without attempt_num"));
      }
    }
    if (Scripted(r)) return;
    std::lock_guard lock(mutex_);
    for (const auto& e : body)
      events_.push_back({"gameanalytics", e["event_uuid"].get<std::string>(), e});
    r.status = 200;
  }

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::deque<Answer> script_;
  std::vector<Event> events_;
  std::map<std::string, int> requests_;
  std::vector<std::string> violations_;
  std::atomic<int> inits_{0};
  std::atomic<int> otherMethods_{0};
  std::string initAnswer_;
  std::atomic<bool> hold_{false};
};

}  // namespace support
