/*
 * Checks each request, hands the accepted ones to the transport and brings the outcome back to the
 * main thread. Get and Post both go through Start, which lists the request in active_ and builds a
 * completion that the transport may call on any thread; the completion posts Deliver to the
 * world's queue. Refused requests take the same route, so their callbacks also come through the
 * queue and not from inside Get or Post. Finished requests stay listed until the next Prune, which
 * Start and both counters run first.
 */
#include "engine/media/http.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/media/file_io.h"
#include "engine/media/http_transport.h"
#include "engine/platform/main_thread_queue.h"

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsHeaderNameChar(char c) {
  // RFC 9110 token characters.
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Empty when the request may be sent, else why not.
std::string CheckRequest(const std::string& url, const HttpOptions& options) {
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://") && !IsFileUrl(url))
    return "Unsupported URL: " + url;
  // The unsigned cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
  // there and be refused as a control character.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 && !(IsFileUrl(url) && c == ' '))
      return "Malformed URL: " + url;
  if (IsFileUrl(url) && !FileUrlToPath(url)) return "Malformed URL: " + url;
  for (auto& [name, value] : options.headers) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsHeaderNameChar))
      return "Invalid header name: " + name;
    // A line break inside a value would begin another header, and a zero byte would cut the value
    // short once it is passed on as a C string.
    if (value.find_first_of("\r\n", 0) != std::string::npos ||
        value.find('\0') != std::string::npos)
      return "Invalid header value for " + name;
  }
  return {};
}

}  // namespace

std::string_view HttpResult::Header(std::string_view lowerCaseName) const {
  for (const auto& [name, value] : headers)
    if (name == lowerCaseName) return value;
  return {};
}

// ---- HttpRequest ----

HttpRequest::HttpRequest(std::uint64_t id, std::string url, HttpCallback callback,
                         std::weak_ptr<detail::HttpTransport> transport)
    : id_(id),
      url_(std::move(url)),
      callback_(std::move(callback)),
      transport_(std::move(transport)) {}

void HttpRequest::Cancel() {
  if (done_ || cancelled_) return;
  // Set before the transport is told, because a completion may already be waiting in the queue;
  // Deliver sees the flag and drops it.
  cancelled_ = true;
  callback_ = nullptr;
  // The link is weak, so a request that outlives the service can still be cancelled; with no
  // transport left, only the flag changes.
  if (auto t = transport_.lock()) t->Cancel(id_);
}

HttpRequest& HttpRequest::BindTo(const Object& owner) {
  // The shared token outlives the object, so Deliver can still ask whether the owner is alive
  // after it has been destroyed.
  owner_ = owner.lifeToken();
  return *this;
}

void HttpRequest::Deliver(HttpResult result) {
  if (done_ || cancelled_) return;
  // Set before the callback runs, so code inside it sees a finished request and a Cancel from
  // there returns at once.
  done_ = true;
  result_ = std::move(result);
  // The callback may drop the last handle of this request or start new requests.
  auto callback = std::move(callback_);
  callback_ = nullptr;
  if (owner_ && !owner_->alive) return;
  if (callback) callback(result_);
}

// ---- Http ----

Http::Http(World& world) : queue_(world.mainThread()) {}

Http::~Http() {
  CancelAll();
}

std::shared_ptr<HttpRequest> Http::Get(std::string url, HttpOptions options, HttpCallback onDone) {
  return Start("GET", std::move(url), {}, std::move(options), std::move(onDone));
}

std::shared_ptr<HttpRequest> Http::Post(std::string url, std::string body, HttpOptions options,
                                        HttpCallback onDone) {
  return Start("POST", std::move(url), std::move(body), std::move(options), std::move(onDone));
}

std::shared_ptr<HttpRequest> Http::Start(std::string method, std::string url, std::string body,
                                         HttpOptions options, HttpCallback onDone) {
  Prune();
  std::string problem = CheckRequest(url, options);
  if (problem.empty() && method == "POST" && IsFileUrl(url))
    problem = "Unsupported URL for POST: " + url;
  // The transport is made by the first request that passes the checks; refused ones never need it.
  if (problem.empty() && !transport_) transport_ = detail::MakeHttpTransport();
  // The url is copied here because the job below takes the original.
  auto request = std::make_shared<HttpRequest>(nextId_++, url, std::move(onDone), transport_);
  request->background_ = options.background;
  active_.push_back(request);

  // The completion holds the request and the queue, never the service: a completion that
  // arrives after the world has gone finds the queue closed and is dropped.
  std::weak_ptr<HttpRequest> weak = request;
  auto queue = queue_;
  auto deliver = [queue, weak](HttpResult result) {
    // Marked before posting, so AwaitedInFlight has stopped counting the request by the time its
    // completion can run.
    if (auto r = weak.lock()) r->MarkPosted();
    queue->Post([weak, result = std::move(result)]() mutable {
      // The locked pointer keeps the request, and the result_ passed to the callback, alive until
      // Deliver returns.
      if (auto r = weak.lock()) r->Deliver(std::move(result));
    });
  };

  if (!problem.empty()) {
    HttpResult result;
    result.error = HttpError::InvalidRequest;
    result.errorText = std::move(problem);
    deliver(std::move(result));
    return request;
  }
  detail::HttpJob job;
  job.id = request->id();
  job.url = std::move(url);
  job.method = std::move(method);
  job.body = std::move(body);
  job.options = std::move(options);
  job.finish = std::move(deliver);
  transport_->Start(std::move(job));
  return request;
}

void Http::CancelAll() {
  // The list is emptied first because Cancel destroys callbacks, and whatever they captured may
  // run code of its own; nothing can then change the vector being walked.
  auto active = std::move(active_);
  active_.clear();
  for (auto& r : active) r->Cancel();
}

std::size_t Http::Pending() {
  Prune();
  return active_.size();
}

std::size_t Http::AwaitedInFlight() {
  Prune();
  // With three unfinished requests, one of them background and another already posted, the count
  // is 1, while Pending gives 3.
  return static_cast<std::size_t>(std::count_if(
      active_.begin(), active_.end(),
      [](const std::shared_ptr<HttpRequest>& r) { return !r->background() && !r->posted(); }));
}

void Http::Prune() {
  // Only the service's reference goes; a caller that still holds the handle can go on reading the
  // result.
  std::erase_if(active_, [](const std::shared_ptr<HttpRequest>& r) { return r->isFinished(); });
}

std::shared_ptr<HttpRequest> HttpGet(World& world, std::string url, HttpOptions options,
                                     HttpCallback onDone) {
  return world.Service<Http>().Get(std::move(url), std::move(options), std::move(onDone));
}

// ---- shared by the transports ----

HttpResult detail::ReadFileJob(const HttpJob& job) {
  HttpResult result;
  auto path = FileUrlToPath(job.url);
  if (!path) {
    result.error = HttpError::InvalidRequest;
    result.errorText = "Malformed URL: " + job.url;
    return result;
  }
  FileReadResult read = ReadFileLimited(*path, job.options.maxBodyBytes);
  // Tested before the general failure so that an oversized file reports TooLarge, worded as for a
  // network body, and not File.
  if (read.error == FileReadError::TooLarge) {
    result.error = HttpError::TooLarge;
    result.errorText =
        "Response body too large (limit " + std::to_string(job.options.maxBodyBytes) + " bytes)";
    return result;
  }
  if (!read.ok()) {
    result.error = HttpError::File;
    result.errorText = read.message;
    return result;
  }
  result.ok = true;
  result.body = std::move(read.data);
  return result;
}

}  // namespace engine
