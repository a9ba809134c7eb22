#pragma once
// The part of the HTTP client that moves bytes. Native builds run libcurl on a transfer
// thread (http_transport_curl.cpp); a build without threads supplies its own transport with
// the same contract.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/media/http.h"

namespace engine::detail {

struct HttpJob {
  std::uint64_t id = 0;
  std::string url;             // already checked: http://, https:// or file://
  std::string method = "GET";  // "GET" or "POST" (POST only over http:// and https://)
  std::string body;            // POST only
  HttpOptions options;
  /// Called exactly once, on any thread, unless the job was cancelled first.
  std::function<void(HttpResult)> finish;
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual void Start(HttpJob job) = 0;
  /// Drops the job if it is still running (its finish is then not called).
  virtual void Cancel(std::uint64_t id) = 0;
};

/// The platform's transport.
std::shared_ptr<HttpTransport> MakeHttpTransport();

/// Serves a "file://" job at once on the calling thread (shared by the transports).
HttpResult ReadFileJob(const HttpJob& job);

}  // namespace engine::detail
