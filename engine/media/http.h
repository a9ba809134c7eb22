#pragma once
// Asynchronous HTTP GET and POST. A request runs in the background (a transfer thread on native
// builds) and its completion is delivered on the main thread through the world's queue, so
// callbacks run at the start of a frame, never on a worker. "http://" and "https://" go over
// the network; "file://" reads a local file with the same size limit.
//
//   auto req = world.Service<engine::Http>().Get(url, {}, [](const engine::HttpResult& r) {
//     if (!r.ok) log(r.errorText);
//   });
//   ...
//   req->Cancel();  // the callback will never run
//
// A routine can wait for a request instead of passing a callback:
//   auto req = engine::HttpGet(world(), url);
//   HttpRequest* r = req.get();  // the routine's local `req` keeps it alive
//   co_await engine::WaitUntil([r] { return r->isFinished(); });
//   if (req->isDone() && req->result().ok) ...
// A callback that captures a component should be bound to it (BindTo) or cancelled when the
// component goes, so it can never run on a destroyed one.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class World;
class MainThreadQueue;

namespace detail {
class HttpTransport;
}

enum class HttpError {
  None,
  InvalidRequest,  // unsupported address scheme, malformed address or header
  Network,         // could not connect, resolve, TLS failure, connection lost...
  Timeout,         // the whole request took longer than the timeout
  TooLarge,        // the body passed the size limit; the transfer was aborted there
  Status,          // the server answered with an HTTP error status (400 and above)
  File,            // "file://": missing or unreadable file
};

struct HttpOptions {
  /// Limit on the whole request (connect and transfer); 0 or less means none.
  float timeoutSeconds = 10.0f;
  /// Largest accepted body; a longer one fails with TooLarge as soon as the limit is passed.
  std::size_t maxBodyBytes = 32u * 1024u * 1024u;
  /// Extra request headers (name, value); a name or value with CR/LF is refused.
  std::vector<std::pair<std::string, std::string>> headers;
  /// Work the game does not depend on (analytics uploads): a headless run that waits for the
  /// answers of requests in flight, so that they land in the same frame on every run, does not
  /// wait for this one.
  bool background = false;
  /// False: a 3xx answer is the result (its Location among the headers) instead of being
  /// followed, for a caller that must decide where its POST goes (following a 301/302 turns a
  /// POST into a bodiless GET). The browser always follows; there the result says so instead
  /// (HttpResult::redirectedTo).
  bool followRedirects = true;
};

struct HttpResult {
  bool ok = false;
  /// The final HTTP status (after redirects); 0 when no answer came or for "file://".
  long status = 0;
  /// The response body (also for an error status, when the server sent one).
  std::string body;
  HttpError error = HttpError::None;
  /// Readable reason when !ok: the transport's message, "Request timeout", "Response body
  /// too large (limit N bytes)", or the status line such as "HTTP/1.1 404 Not Found".
  std::string errorText;
  /// The final response's headers, names in lower case, in the order they came.
  std::vector<std::pair<std::string, std::string>> headers;
  /// The address that gave the answer when the transport followed a redirect on its own
  /// (the browser's does, whatever followRedirects says); empty otherwise.
  std::string redirectedTo;

  /// The first value of the header `lowerCaseName`, or empty.
  std::string_view Header(std::string_view lowerCaseName) const;
};

using HttpCallback = std::function<void(const HttpResult&)>;

/// One request in flight. The world's Http service keeps it alive until it completes, so the
/// caller may drop its handle and still get the callback.
class HttpRequest {
 public:
  const std::string& url() const { return url_; }
  /// The completion has been delivered (on the main thread); result() is final.
  bool isDone() const { return done_; }
  bool isCancelled() const { return cancelled_; }
  /// Done or cancelled: nothing more will happen.
  bool isFinished() const { return done_ || cancelled_; }
  /// The outcome; meaningful once isDone().
  const HttpResult& result() const { return result_; }
  /// Main thread: aborts the transfer; the callback will never run. No effect once done.
  void Cancel();
  /// Skips the callback if `owner` (typically the component that asked) has been destroyed
  /// by the time the completion arrives; the result is still recorded.
  HttpRequest& BindTo(const Object& owner);

  // Internal (used by Http): build with the request's transport link.
  HttpRequest(std::uint64_t id, std::string url, HttpCallback callback,
              std::weak_ptr<detail::HttpTransport> transport);
  void Deliver(HttpResult result);
  std::uint64_t id() const { return id_; }
  bool background() const { return background_; }
  /// Any thread: the transport has finished and the completion is on its way to the main
  /// thread.
  void MarkPosted() { posted_.store(true, std::memory_order_release); }
  bool posted() const { return posted_.load(std::memory_order_acquire); }

 private:
  std::uint64_t id_;
  std::string url_;
  HttpCallback callback_;
  std::weak_ptr<detail::HttpTransport> transport_;
  std::shared_ptr<LifeToken> owner_;
  HttpResult result_;
  bool done_ = false;
  bool cancelled_ = false;
  bool background_ = false;
  std::atomic<bool> posted_{false};
  friend class Http;
};

/// The world's HTTP client (a world service: world.Service<Http>()).
class Http {
 public:
  explicit Http(World& world);
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  /// Starts a GET of `url`; `onDone` (may be empty) runs on the main thread during a later
  /// world step, exactly once, unless the request is cancelled. Invalid requests also
  /// complete that way, with ok == false.
  std::shared_ptr<HttpRequest> Get(std::string url, HttpOptions options = {},
                                   HttpCallback onDone = {});
  /// Starts a POST of `body` to `url` (http:// or https:// only), completing as Get does; set
  /// the body's Content-Type (and Content-Encoding) in the options' headers.
  std::shared_ptr<HttpRequest> Post(std::string url, std::string body, HttpOptions options = {},
                                    HttpCallback onDone = {});
  /// Cancels every request still in flight.
  void CancelAll();
  /// Requests neither done nor cancelled.
  std::size_t Pending();
  /// Requests the game may wait for (not `background`) whose transfer is still running: their
  /// completion has not yet been posted to the main thread.
  std::size_t AwaitedInFlight();

 private:
  void Prune();
  std::shared_ptr<HttpRequest> Start(std::string method, std::string url, std::string body,
                                     HttpOptions options, HttpCallback onDone);

  std::shared_ptr<MainThreadQueue> queue_;
  std::shared_ptr<detail::HttpTransport> transport_;
  std::vector<std::shared_ptr<HttpRequest>> active_;
  std::uint64_t nextId_ = 1;
};

/// Shorthand for world.Service<Http>().Get(...).
std::shared_ptr<HttpRequest> HttpGet(World& world, std::string url, HttpOptions options = {},
                                     HttpCallback onDone = {});

}  // namespace engine
