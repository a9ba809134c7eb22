#pragma once
// A stand-in for the services' collectors on 127.0.0.1, for the upload tests. It speaks plain
// HTTP/1.1 on its own socket (one request per connection), so it sees the bytes exactly as
// they were sent, and checks them by the services' documented rules with code of its own
// (OpenSSL's HMAC and Base64, zlib's inflate, its own name rules): nothing of the uploader's
// is used to judge the uploader.
// - Google Analytics v4, Measurement Protocol of a web stream: POST /mp/collect?measurement_id
//   =..&api_secret=.. with a JSON body of at most 130000 bytes {"client_id": text,
//   "user_properties"?: {name: {"value": ..}} (at most 25; names of 1-24 characters, values
//   of at most 36), "events": [1..25 of {"name", "params" {..}}]}: names of 1-40 letters,
//   digits and underscores starting with a letter, none reserved (the protocol's list, the
//   web stream's, the prefixes firebase_ google_ ga_ and, for events, query_id), at most 25
//   parameters with texts of at most 100 characters, each event carrying "event_id",
//   "session_id" and "engagement_time_msec" (at least 1). As the real service does, a
//   malformed payload is answered 2xx all the same (and counted in `violations`).
//   POST /debug/mp/collect is the validation server: it collects nothing and answers
//   {"validationMessages": [...]} with what the same rules found (plus any scripted finding).
// - GameAnalytics, collector REST API v2: POST /v2/<game key>/init and /v2/<game key>/events,
//   at most 1 MB of body, Authorization the Base64 HMAC-SHA256 of the body's bytes as sent
//   under the secret key (401 otherwise), gzip optional (Content-Encoding: gzip); events carry
//   v 2, user_id, session_id, session_num, client_ts, sdk_version, os_version, manufacturer,
//   device, platform, category and event_uuid; every session is announced by an init of its
//   own and begins with its "user" event; a Complete progression carries attempt_num. The
//   init answer gives the collector's clock (kServerTs). A refused request is answered 400.
// Answers can be scripted per request (a status, a Retry-After, a Location), and the server
// stopped and started again on the same port. Link with OpenSSL's crypto library and zlib.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/services/analytics_upload.h"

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

  AnalyticsCollector() { Start(0); }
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

  /// Stops answering (connections are refused) until Restart; requests being answered finish.
  void Stop() {
    if (listener_ < 0) return;
    stopping_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    ::close(listener_);
    listener_ = -1;
    std::vector<std::thread> handlers;
    {
      std::lock_guard lock(mutex_);
      handlers.swap(handlers_);
    }
    for (std::thread& t : handlers) t.join();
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
  /// The body of the next init answers (empty: the usual one, with kServerTs).
  void SetInitAnswer(std::string body) {
    std::lock_guard lock(mutex_);
    initAnswer_ = std::move(body);
  }
  /// A finding the validation server adds to its next answer.
  void ScriptValidation(nlohmann::json message) {
    std::lock_guard lock(mutex_);
    validation_.push_back(std::move(message));
  }

  std::vector<Event> events(const std::string& service = {}) const {
    std::lock_guard lock(mutex_);
    std::vector<Event> out;
    for (const Event& e : events_)
      if (service.empty() || e.service == service) out.push_back(e);
    return out;
  }
  /// Event requests received (answered or not, init excluded), per service; the validation
  /// server's are "google_analytics_debug".
  int requests(const std::string& service) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(service);
    return it == requests_.end() ? 0 : it->second;
  }
  int inits() const { return inits_; }
  /// Requests other than POST (a client that turned a POST into a GET), any path.
  int otherMethods() const { return otherMethods_; }
  /// The user_properties of the last Measurement Protocol request (null when it had none).
  nlohmann::json lastUserProperties() const {
    std::lock_guard lock(mutex_);
    return userProperties_;
  }
  /// The headers (names in lower case) and the raw body of the last GameAnalytics request.
  std::pair<std::map<std::string, std::string>, std::string> lastGameAnalyticsRequest() const {
    std::lock_guard lock(mutex_);
    return lastGa_;
  }
  /// Requests that broke a documented rule, with the reasons.
  std::vector<std::string> violations() const {
    std::lock_guard lock(mutex_);
    return violations_;
  }

 private:
  struct Request {
    std::string method, path;
    std::map<std::string, std::string> query;    // decoded
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
  };
  struct Response {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
  };

  void Start(int port) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    for (int attempt = 0; attempt < 200; ++attempt) {
      if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::listen(listener_, 64);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    stopping_ = false;
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }

  void AcceptLoop() {
    while (!stopping_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) continue;
      std::lock_guard lock(mutex_);
      handlers_.emplace_back([this, connection] { Serve(connection); });
    }
  }

  static std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }

  static std::string PercentDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '%' && i + 2 < s.size()) {
        out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
        i += 2;
      } else {
        out += s[i] == '+' ? ' ' : s[i];
      }
    }
    return out;
  }

  // Reads one request (head, then Content-Length bytes of body); false when it is cut short.
  static bool Read(int connection, Request& q) {
    std::string data;
    char buffer[16384];
    std::size_t headEnd = std::string::npos;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      data.append(buffer, static_cast<std::size_t>(n));
    }
    std::string head = data.substr(0, headEnd);
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const std::size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
    if (sp1 == std::string::npos || sp2 <= sp1) return false;
    q.method = requestLine.substr(0, sp1);
    const std::string target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::size_t question = target.find('?');
    q.path = target.substr(0, question);
    if (question != std::string::npos) {
      std::string_view rest = std::string_view(target).substr(question + 1);
      while (!rest.empty()) {
        std::string_view pair = rest.substr(0, rest.find('&'));
        rest = pair.size() < rest.size() ? rest.substr(pair.size() + 1) : std::string_view{};
        const std::size_t eq = pair.find('=');
        q.query[PercentDecode(pair.substr(0, eq))] =
            eq == std::string_view::npos ? "" : PercentDecode(pair.substr(eq + 1));
      }
    }
    while (lineEnd != std::string::npos && lineEnd < head.size()) {
      const std::size_t next = head.find("\r\n", lineEnd + 2);
      const std::string line = head.substr(lineEnd + 2, next - lineEnd - 2);
      lineEnd = next;
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.erase(value.begin());
      q.headers[Lower(line.substr(0, colon))] = value;
    }
    const std::size_t length =
        q.headers.contains("content-length") ? std::stoul(q.headers["content-length"]) : 0;
    q.body = data.substr(headEnd + 4);
    while (q.body.size() < length) {
      const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      q.body.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }

  void Serve(int connection) {
    Request q;
    if (Read(connection, q)) {
      Response r;
      Route(q, r);
      static const std::map<int, const char*> kReasons = {{200, "OK"},
                                                          {204, "No Content"},
                                                          {301, "Moved Permanently"},
                                                          {302, "Found"},
                                                          {303, "See Other"},
                                                          {307, "Temporary Redirect"},
                                                          {308, "Permanent Redirect"},
                                                          {400, "Bad Request"},
                                                          {401, "Unauthorized"},
                                                          {404, "Not Found"},
                                                          {405, "Method Not Allowed"},
                                                          {413, "Payload Too Large"},
                                                          {429, "Too Many Requests"},
                                                          {500, "Internal Server Error"},
                                                          {503, "Service Unavailable"}};
      auto reason = kReasons.find(r.status);
      std::string out = "HTTP/1.1 " + std::to_string(r.status) + " " +
                        (reason == kReasons.end() ? "Status" : reason->second) + "\r\n";
      for (const auto& [name, value] : r.headers) out += name + ": " + value + "\r\n";
      out += "Content-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n";
      out += r.body;
      for (std::size_t sent = 0; sent < out.size();) {
        const ssize_t n = ::send(connection, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
    }
    ::shutdown(connection, SHUT_WR);
    ::close(connection);
  }

  void Route(const Request& q, Response& r) {
    static const std::regex ga(R"(/v2/([^/]+)/(init|events))");
    std::smatch m;
    if (q.method != "POST") {
      ++otherMethods_;
      r.status = 405;
    } else if (q.path == "/mp/collect") {
      Collect(q, r, false);
    } else if (q.path == "/debug/mp/collect") {
      Collect(q, r, true);
    } else if (std::regex_match(q.path, m, ga)) {
      GameAnalytics(q, r, m[1], m[2] == "init");
    } else {
      r.status = 404;
    }
  }

  void Violation(std::string why) {
    std::lock_guard lock(mutex_);
    violations_.push_back(std::move(why));
  }

  // The scripted answer for this event request, or none (then the usual). Waits while held.
  bool Scripted(Response& r) {
    while (hold_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::lock_guard lock(mutex_);
    if (script_.empty()) return false;
    Answer a = script_.front();
    script_.pop_front();
    r.status = a.status;
    if (!a.retryAfter.empty()) r.headers.emplace_back("Retry-After", a.retryAfter);
    if (!a.location.empty()) r.headers.emplace_back("Location", a.location);
    return a.status < 200 || a.status >= 300;
  }

  // ---- Google Analytics v4 ----

  static std::size_t Characters(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  }

  // Why a name breaks the protocol's naming rules, or "".
  static std::string NameProblem(const std::string& what, const std::string& name,
                                 std::size_t maxLength, bool event) {
    static const std::regex rule("[A-Za-z][A-Za-z0-9_]*");
    if (name.empty() || name.size() > maxLength || !std::regex_match(name, rule))
      return what + " '" + name + "' breaks the naming rules";
    for (const char* prefix : {"firebase_", "google_", "ga_"})
      if (name.rfind(prefix, 0) == 0) return what + " '" + name + "' has a reserved prefix";
    if (event && name.rfind("query_id", 0) == 0)
      return what + " '" + name + "' has a reserved prefix";
    return {};
  }

  // The first way the body breaks the protocol, as (field path, description), or none.
  static std::optional<std::pair<std::string, std::string>> MpProblem(const nlohmann::json& body,
                                                                      std::size_t bytes) {
    static const std::set<std::string> reservedEvents = {
        // the protocol's
        "ad_activeview", "ad_click", "ad_exposure", "ad_query", "ad_reward", "adunit_exposure",
        "app_background", "app_clear_data", "app_exception", "app_remove", "app_store_refund",
        "app_store_subscription_cancel", "app_store_subscription_convert",
        "app_store_subscription_renew", "app_update", "app_upgrade", "dynamic_link_app_open",
        "dynamic_link_app_update", "dynamic_link_first_open", "error", "firebase_campaign",
        "first_open", "first_visit", "in_app_purchase", "notification_dismiss",
        "notification_foreground", "notification_open", "notification_receive", "os_update",
        "session_start", "session_start_with_rollout", "user_engagement",
        // a web stream's
        "ad_impression", "click", "file_download", "form_start", "form_submit", "page_view",
        "scroll", "view_complete", "video_complete", "video_progress", "video_start",
        "view_search_results"};
    static const std::set<std::string> reservedUserProperties = {
        "first_open_after_install", "first_open_time", "first_visit_time",
        "last_deep_link_referrer", "user_id"};
    using P = std::pair<std::string, std::string>;
    if (bytes > 130000) return P{"", "the body is larger than 130000 bytes"};
    if (!body.is_object() || !body.contains("client_id") || !body["client_id"].is_string())
      return P{"client_id", "the body is not an object with a client_id text"};
    if (!body.contains("events") || !body["events"].is_array() || body["events"].empty() ||
        body["events"].size() > 25)
      return P{"events", "not 1 to 25 events"};
    if (body.contains("user_properties")) {
      const auto& up = body["user_properties"];
      if (!up.is_object() || up.size() > 25)
        return P{"user_properties", "not an object of at most 25 properties"};
      for (auto it = up.begin(); it != up.end(); ++it) {
        if (std::string why = NameProblem("user property", it.key(), 24, false); !why.empty())
          return P{"user_properties." + it.key(), why};
        if (reservedUserProperties.contains(it.key()))
          return P{"user_properties." + it.key(), "the user property name is reserved"};
        if (!it->is_object() || !it->contains("value"))
          return P{"user_properties." + it.key(), "no value"};
        if ((*it)["value"].is_string() && Characters((*it)["value"]) > 36)
          return P{"user_properties." + it.key(), "the value is longer than 36 characters"};
      }
    }
    for (std::size_t i = 0; i < body["events"].size(); ++i) {
      const auto& e = body["events"][i];
      const std::string at = "events[" + std::to_string(i) + "]";
      if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
        return P{at + ".name", "an event without a name"};
      const std::string name = e["name"];
      if (std::string why = NameProblem("event name", name, 40, true); !why.empty())
        return P{at + ".name", why};
      if (reservedEvents.contains(name)) return P{at + ".name", "the event name is reserved"};
      if (!e.contains("params") || !e["params"].is_object() || e["params"].size() > 25)
        return P{at + ".params", "not an object of at most 25 parameters"};
      for (auto it = e["params"].begin(); it != e["params"].end(); ++it) {
        if (std::string why = NameProblem("parameter", it.key(), 40, false); !why.empty())
          return P{at + ".params." + it.key(), why};
        if (it->is_string() && Characters(*it) > 100)
          return P{at + ".params." + it.key(), "the value is longer than 100 characters"};
      }
      if (!e["params"].contains("event_id")) return P{at + ".params", "no event_id"};
      // Without both, an event counts in no session and never shows in the Realtime report.
      if (!e["params"].contains("session_id") ||
          !e["params"]["engagement_time_msec"].is_number_integer() ||
          e["params"]["engagement_time_msec"].get<long long>() < 1)
        return P{at + ".params", "no session_id or engagement_time_msec"};
    }
    return std::nullopt;
  }

  void Collect(const Request& q, Response& r, bool debug) {
    {
      std::lock_guard lock(mutex_);
      ++requests_[debug ? "google_analytics_debug" : "google_analytics"];
    }
    auto param = [&](const char* name) {
      auto it = q.query.find(name);
      return it == q.query.end() ? std::string() : it->second;
    };
    nlohmann::json body = nlohmann::json::parse(q.body, nullptr, false);
    std::optional<std::pair<std::string, std::string>> problem;
    if (param("measurement_id") != kMeasurementId || param("api_secret") != kApiSecret)
      problem = std::pair<std::string, std::string>{"", "measurement_id or api_secret wrong"};
    if (!problem) problem = MpProblem(body, q.body.size());
    if (debug) {
      nlohmann::json messages = nlohmann::json::array();
      if (problem)
        messages.push_back({{"fieldPath", problem->first},
                            {"description", problem->second},
                            {"validationCode", "VALUE_INVALID"}});
      {
        std::lock_guard lock(mutex_);
        for (auto& m : validation_) messages.push_back(std::move(m));
        validation_.clear();
      }
      r.headers.emplace_back("Content-Type", "application/json");
      r.body = nlohmann::json{{"validationMessages", messages}}.dump();
      return;
    }
    if (Scripted(r)) return;
    r.status = 204;  // 2xx, and no body, whatever the payload: malformed data is dropped unseen
    if (problem) return Violation("mp: " + problem->first + ": " + problem->second);
    std::lock_guard lock(mutex_);
    userProperties_ = body.contains("user_properties") ? body["user_properties"] : nullptr;
    for (const auto& e : body["events"])
      events_.push_back({"google_analytics", e["params"]["event_id"].get<std::string>(), e});
  }

  // ---- GameAnalytics ----

  static std::string Signature(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), kSecretKey, static_cast<int>(std::strlen(kSecretKey)),
         reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest, &length);
    unsigned char text[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
    const int n = EVP_EncodeBlock(text, digest, static_cast<int>(length));
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(n));
  }

  static std::optional<std::string> Gunzip(const std::string& bytes) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      rc = inflate(&z, Z_NO_FLUSH);
      out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
  }

  void GameAnalytics(const Request& q, Response& r, const std::string& key, bool init) {
    {
      std::lock_guard lock(mutex_);
      if (!init) ++requests_["gameanalytics"];
      lastGa_ = {q.headers, q.body};
    }
    auto header = [&](const char* name) {
      auto it = q.headers.find(name);
      return it == q.headers.end() ? std::string() : it->second;
    };
    auto refuse = [&](int status, std::string why) {
      Violation("ga: " + why);
      r.status = status;
    };
    if (key != kGameKey) return refuse(401, "unknown game key");
    if (q.body.size() > 1024 * 1024) return refuse(413, "body over 1 MB");
    if (header("authorization") != Signature(q.body))
      return refuse(401, "Authorization is not the HMAC of the body as sent");
    std::string plain = q.body;
    if (header("content-encoding") == "gzip") {
      std::optional<std::string> inflated = Gunzip(q.body);
      if (!inflated) return refuse(400, "Content-Encoding gzip, but the body is not gzip");
      plain = std::move(*inflated);
    } else if (!header("content-encoding").empty()) {
      return refuse(400, "unknown Content-Encoding");
    }
    nlohmann::json body = nlohmann::json::parse(plain, nullptr, false);
    if (init) {
      if (!body.is_object() || !body.contains("platform") || !body.contains("os_version") ||
          !body.contains("sdk_version"))
        return refuse(400, "init body incomplete");
      std::lock_guard lock(mutex_);
      ++inits_;
      ++unclaimedInits_;
      r.headers.emplace_back("Content-Type", "application/json");
      r.body = initAnswer_.empty() ? R"({"enabled":true,"server_ts":)" + std::to_string(kServerTs) +
                                         R"(,"flags":[]})"
                                   : initAnswer_;
      return;
    }
    if (!body.is_array() || body.empty()) return refuse(400, "events not a JSON array");
    std::set<std::string> seen, newSessions;
    int unclaimed = 0;
    {
      std::lock_guard lock(mutex_);
      seen = sessions_;
      unclaimed = unclaimedInits_;
    }
    for (const auto& e : body) {
      for (const char* field :
           {"v", "user_id", "client_ts", "sdk_version", "os_version", "manufacturer", "device",
            "platform", "session_id", "session_num", "category", "event_uuid"})
        if (!e.contains(field)) return refuse(400, std::string("event without ") + field);
      const std::string category = e["category"];
      if ((category == "design" || category == "progression") && !e.contains("event_id"))
        return refuse(400, "design/progression event without event_id");
      if (category == "progression" &&
          e["event_id"].get<std::string>().rfind("Complete:", 0) == 0 && !e.contains("attempt_num"))
        return refuse(400, "a Complete progression without attempt_num");
      const std::string session = e["session_id"];
      if (!seen.contains(session) && !newSessions.contains(session)) {
        if (category != "user")
          return refuse(400, "session " + session + " not begun by its user event");
        newSessions.insert(session);
      }
    }
    if (static_cast<int>(newSessions.size()) > unclaimed)
      return refuse(400, "a session without an init of its own");
    if (Scripted(r)) return;
    std::lock_guard lock(mutex_);
    unclaimedInits_ -= static_cast<int>(newSessions.size());
    sessions_.insert(newSessions.begin(), newSessions.end());
    for (const auto& e : body)
      events_.push_back({"gameanalytics", e["event_uuid"].get<std::string>(), e});
    r.status = 200;
    r.body = "{}";
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> handlers_;
  std::deque<Answer> script_;
  std::vector<Event> events_;
  std::map<std::string, int> requests_;
  std::vector<std::string> violations_;
  std::vector<nlohmann::json> validation_;
  nlohmann::json userProperties_;
  std::pair<std::map<std::string, std::string>, std::string> lastGa_;
  std::set<std::string> sessions_;  // GameAnalytics sessions whose events arrived
  int unclaimedInits_ = 0;          // inits not yet matched by a session
  std::atomic<int> inits_{0};
  std::atomic<int> otherMethods_{0};
  std::atomic<bool> hold_{false};
  std::string initAnswer_;
};

}  // namespace support
