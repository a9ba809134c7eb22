#pragma once
// What the analytics uploads send, in each service's own public HTTP API:
// - Google Analytics v4, the Measurement Protocol of a web stream: POST <endpoint>/mp/collect?
//   measurement_id=..&api_secret=.. with {"client_id":..,"user_properties":{..},"events":
//   [{"name":..,"params":{..},"timestamp_micros":..},...]}, at most 25 events a request; an
//   event or user property that breaks the protocol's documented limits is not queued (the
//   record keeps it): the service answers 2xx to a malformed payload and drops it unseen.
//   Events older than 72 hours (which it would file as 72 hours old) are dropped with one
//   counted line.
// - GameAnalytics, the collector REST API v2: POST <endpoint>/v2/<game key>/init for every
//   session (before the first batch holding its events), then POST <endpoint>/v2/<game key>/
//   events with a JSON array of events; bodies are gzipped (a setting) and signed: the
//   Authorization header is the Base64 HMAC-SHA256 of the body as sent under the secret key.
// Each service's encoder turns one recorded call (a JSON line of analytics/<service>.jsonl) into
// the event its API takes, with the event's id in it so that a collector can drop repeats, and
// builds the request for a batch of queued events. Encoders run on the background writer.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/services/analytics_queue.h"
#include "sdk/services/analytics_recorder.h"

namespace engine::services {

struct AnalyticsUploadSettings {
  /// Google Analytics v4: the collector's origin, e.g. "https://www.google-analytics.com"
  /// (empty: nothing is sent), the stream's measurement id and a Measurement Protocol API
  /// secret.
  std::string googleAnalyticsEndpoint;
  std::string googleAnalyticsMeasurementId;
  std::string googleAnalyticsApiSecret;
  /// Debug: Google Analytics batches go to the protocol's validation server
  /// (<endpoint>/debug/mp/collect), which checks them and collects nothing; its findings are
  /// logged and the batch is then done with.
  bool googleAnalyticsValidate = false;
  /// GameAnalytics: the collector's origin, e.g. "https://api.gameanalytics.com" (empty:
  /// nothing is sent), the game key and the secret key.
  std::string gameAnalyticsEndpoint;
  std::string gameAnalyticsGameKey;
  std::string gameAnalyticsSecretKey;
  /// GameAnalytics bodies are gzipped (and signed as sent); false: plain JSON.
  bool gameAnalyticsGzip = true;

  /// The device's identity for the services (GA4 client_id, GameAnalytics user_id).
  std::string clientId;
  /// This launch's number, from 1 (the least GameAnalytics session_num of the launch).
  std::int64_t sessionNumber = 1;
  /// When this run began, Unix milliseconds (the GA4 session id and the first engagement);
  /// 0: when the uploads are configured.
  std::int64_t sessionStartMs = 0;
  /// The application's version (GameAnalytics build).
  std::string build;
  /// In a browser, its user agent (GameAnalytics' platform and OS version are read from it);
  /// empty natively.
  std::string userAgent;

  /// Seconds between two batches of one service while events wait.
  double batchIntervalSeconds = 5;
  /// First retry delay after a failure; it doubles per failure up to the maximum.
  double retryBaseSeconds = 2;
  double retryMaxSeconds = 300;
  /// The cap of each service's queue; past it the oldest events are dropped.
  std::int64_t maxQueuedEvents = 10000;
  std::int64_t maxQueuedBytes = 5 * 1024 * 1024;
  /// Real seconds a quitting game waits for its last batches to be answered.
  double quitWaitSeconds = 2;

  /// The services with an endpoint.
  bool Uploads(AnalyticsService service) const;
  /// The secrets, for masking in anything written out.
  std::vector<std::string_view> Secrets() const;
};

/// One HTTP request of an upload.
struct UploadRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::size_t events = 0;
  std::int64_t lastSeq = 0;  // the batch's newest queued event
  /// The sessions its events belong to, in order (GameAnalytics: each needs its own init).
  std::vector<std::string> sessions;
};

/// A service's encoder (writer thread).
class ServiceUploader {
 public:
  virtual ~ServiceUploader() = default;
  virtual AnalyticsService service() const = 0;
  /// The queued payload for one recorded call, or nullopt when the call is not one this
  /// service's API takes (then `problem` is empty) or breaks its limits (`problem` says how).
  virtual std::optional<std::string> Encode(const nlohmann::json& record, std::string_view eventId,
                                            std::int64_t nowMs, std::string& problem) = 0;
  /// The request that delivers `batch` (oldest first, non-empty).
  virtual UploadRequest Batch(const std::vector<QueuedEvent>& batch) const = 0;
  /// The payload the service's client library adds itself when the game quits (GameAnalytics'
  /// session end with its length), or nullopt.
  virtual std::optional<std::string> EndSession(std::string_view /*eventId*/,
                                                std::int64_t /*nowMs*/) {
    return std::nullopt;
  }
  /// The application went to the background (`paused`) or came back at `nowMs`: the payload
  /// the service's client library queues then (GameAnalytics ends its session on pause and
  /// starts a new one on resume), or nullopt.
  virtual std::optional<std::string> Paused(bool /*paused*/, std::string_view /*eventId*/,
                                            std::int64_t /*nowMs*/) {
    return std::nullopt;
  }
  /// The collector's clock runs `seconds` ahead of the device's (from its answer to Init):
  /// the batches built from now on carry its time.
  virtual void SetServerTimeOffset(std::int64_t /*seconds*/) {}
  /// The request that announces a session, made once for each session of a batch before the
  /// batch (GameAnalytics' init); nullopt when there is none.
  virtual std::optional<UploadRequest> Init() const { return std::nullopt; }
  /// Events queued longer ago than this many milliseconds are dropped (one counted line)
  /// rather than sent; 0: none is too old.
  virtual std::int64_t maxEventAgeMs() const { return 0; }
  /// At the queue's cap, whether this payload goes before the others (oldest first).
  virtual bool DropFirst(std::string_view /*payload*/) const { return false; }
  /// Payloads (id, JSON) the last Encode produced besides its own, to be queued before it
  /// (GameAnalytics' end of a session a killed run left open).
  virtual std::vector<std::pair<std::string, std::string>> TakePreceding() { return {}; }
  /// Writes what the client library keeps between launches, when it changed (the writer
  /// calls it after each round of encoding).
  virtual void Persist() {}
  /// Limits of one batch.
  virtual std::size_t maxBatchEvents() const = 0;
  virtual std::size_t maxBatchBytes() const = 0;
};

/// The uploader of `service` with its settings, or null when it has no server API to send to;
/// it keeps what its client library keeps between launches in `stateFolder` (empty: nothing).
std::unique_ptr<ServiceUploader> MakeServiceUploader(AnalyticsService service,
                                                     const AnalyticsUploadSettings& settings,
                                                     const std::filesystem::path& stateFolder);

/// Why a Measurement Protocol event of a web stream (the kind a measurement id names) would be
/// refused ("" when it is valid): the name and parameter rules and lengths, the protocol's and
/// the web stream's reserved names and prefixes, at most 25 parameters.
std::string CheckMeasurementProtocolEvent(std::string_view name, const nlohmann::json& params);
/// Why a Measurement Protocol user property would be refused ("" when valid): a name of 1 to
/// 24 letters, digits and underscores starting with a letter, neither reserved nor with a
/// reserved prefix, and a value of at most 36 characters.
std::string CheckMeasurementProtocolUserProperty(std::string_view name, std::string_view value);
/// GameAnalytics' platform and OS version ("android", "android 14"): from a browser's user
/// agent as the service's JavaScript client reads it, else (empty agent) from the kernel
/// ("linux", "linux 6.1").
std::pair<std::string, std::string> GameAnalyticsPlatform(std::string_view userAgent);
/// The validation server's findings in its answer, one readable line each (empty: valid);
/// `readable` false when the answer is not the validation server's.
std::vector<std::string> MeasurementProtocolValidationMessages(std::string_view answer,
                                                               bool& readable);
/// Why a GameAnalytics event id would be refused ("" when valid): 1 to 5 parts joined by ':',
/// each 1 to 64 of letters, digits, spaces and - _ . ( ) ! ?.
std::string CheckGameAnalyticsEventId(std::string_view eventId, std::size_t maxParts = 5);

/// `text` with every non-empty secret replaced by its masked form.
std::string RedactSecrets(std::string text, const std::vector<std::string_view>& secrets);
/// A random version-4 UUID in its lower-case text form.
std::string NewUuid();

}  // namespace engine::services
