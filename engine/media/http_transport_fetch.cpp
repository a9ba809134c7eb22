// Browser HTTP transport: every request (GET or POST) is one emscripten_fetch (XMLHttpRequest
// underneath).
// The browser runs it while the page's main loop runs and calls back on the main thread
// between two frames, so no thread is needed; "file://" addresses read the bundle's own file
// system at once.
//
// Closing a fetch does not stop its XMLHttpRequest in this emscripten: a body over the limit
// would still be downloaded whole and then copied into memory the fetch no longer owns. Every
// transfer that ends early is therefore aborted in the browser first (CloseFetch).
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/media/file_io.h"
#include "engine/media/http_transport.h"

// Writes the address that answered an XMLHttpRequest into `out` (at most `size` bytes): it
// differs from the one asked when the browser followed a redirect (it always does, and turns
// a POST into a GET on a 301/302).
// clang-format off: the body is JavaScript
EM_JS(void, WebFetchResponseUrl, (unsigned id, char* out, int size), {
  const xhr = Fetch.xhrs[id - 1];
  stringToUTF8(xhr && xhr.responseURL ? xhr.responseURL : "", out, size);
});
// clang-format on

namespace engine::detail {
namespace {

// Stops the browser's request of fetch `id` and silences its handlers, which would otherwise
// write into the closed fetch when the rest of the body arrives (the body is JavaScript).
// clang-format off
EM_JS(void, AbortBrowserRequest, (unsigned id), {
  var xhr = typeof Fetch !== "undefined" && Fetch.xhrs ? Fetch.xhrs[id - 1] : null;
  if (!xhr) return;
  xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
  xhr.abort();
});
// clang-format on

// Ends a fetch for good: the download stops where it is and no callback of it runs any more.
void CloseFetch(emscripten_fetch_t*& slot) {
  emscripten_fetch_t* fetch = std::exchange(slot, nullptr);
  if (!fetch) return;
  AbortBrowserRequest(fetch->id);
  // Closing a transfer still running calls its error handler, which must not report twice.
  fetch->__attributes.onsuccess = nullptr;
  fetch->__attributes.onerror = nullptr;
  fetch->__attributes.onprogress = nullptr;
  fetch->__attributes.onreadystatechange = nullptr;
  emscripten_fetch_close(fetch);
}

class FetchTransport;

// Holds everything one request needs until it ends. The fetch's userData points here, so the
// object must keep its address while the fetch runs.
struct Transfer {
  FetchTransport* owner = nullptr;
  HttpJob job;
  // Owns the text that the pointers in headers refer to; it must not change once those pointers
  // are taken.
  std::vector<std::string> headerStrings;
  std::vector<const char*> headers;  // name, value, ..., nullptr (what fetch reads)
  emscripten_fetch_t* fetch = nullptr;
  double startedMs = 0;
};

class FetchTransport final : public HttpTransport {
 public:
  ~FetchTransport() override {
    for (auto& [id, t] : running_) CloseFetch(t->fetch);
  }

  // A file job, or a request that cannot be started, calls finish before Start returns, so the
  // caller must be ready for its result by then.
  void Start(HttpJob job) override {
    if (IsFileUrl(job.url)) {
      job.finish(ReadFileJob(job));
      return;
    }
    auto t = std::make_unique<Transfer>();
    t->owner = this;
    t->job = std::move(job);
    for (auto& [name, value] : t->job.options.headers) {
      t->headerStrings.push_back(name);
      t->headerStrings.push_back(value);
    }
    // Pointers are taken only after the last string is in place: a growing vector moves its
    // strings, and short ones keep their text inside the string object, so earlier pointers would
    // dangle.
    for (auto& s : t->headerStrings) t->headers.push_back(s.c_str());
    t->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    const std::string& method = t->job.method;
    // Copies at most one byte less than the field holds, which leaves the zero written by the attr
    // initialiser as terminator.
    std::strncpy(attr.requestMethod, method.c_str(), sizeof attr.requestMethod - 1);
    if (method == "POST") {
      // attr gets a bare pointer; the body stays alive because its Transfer remains in running_
      // until the request ends.
      attr.requestData = t->job.body.data();
      attr.requestDataSize = t->job.body.size();
    }
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Success and failure share one handler, since Result works out the outcome from the status,
    // size and elapsed time.
    attr.onsuccess = OnDone;
    attr.onerror = OnDone;
    attr.onprogress = OnProgress;
    attr.requestHeaders = t->headers.size() > 1 ? t->headers.data() : nullptr;
    const float timeout = t->job.options.timeoutSeconds;
    // The range is checked before the cast because converting a too large double to an integer is
    // undefined. A tiny timeout such as 0.0005 s gives 0.5 ms, which truncates to 0 and would mean
    // no time limit, so it is raised to 1.
    if (timeout > 0) {
      const double ms = static_cast<double>(timeout) * 1000.0;
      attr.timeoutMSecs = ms >= static_cast<double>(std::numeric_limits<unsigned long>::max())
                              ? std::numeric_limits<unsigned long>::max()
                              : std::max(1ul, static_cast<unsigned long>(ms));
    }
    attr.userData = t.get();
    t->startedMs = emscripten_get_now();
    Transfer* raw = t.get();
    // The entry must exist before the fetch starts, because Complete finds a transfer by its id.
    // Moving the unique_ptr leaves the Transfer where it was, so raw and userData stay valid.
    running_[raw->job.id] = std::move(t);
    raw->fetch = emscripten_fetch(&attr, raw->job.url.c_str());
    if (!raw->fetch) {
      HttpResult r;
      r.error = HttpError::Network;
      r.errorText = "Cannot start request";
      Complete(raw->job.id, std::move(r));
    }
  }

  void Cancel(std::uint64_t id) override {
    auto it = running_.find(id);
    if (it == running_.end()) return;
    CloseFetch(it->second->fetch);
    running_.erase(it);
  }

 private:
  static void OnProgress(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    // A declared or received length over the limit ends the transfer there.
    const std::uint64_t limit = t->job.options.maxBodyBytes;
    // dataOffset counts the bytes before this chunk and numBytes the chunk itself. With a limit of
    // 1000, 900 + 200 ends the transfer, while exactly 1000 passes.
    if (fetch->totalBytes > limit || fetch->dataOffset + fetch->numBytes > limit) {
      HttpResult r;
      r.status = fetch->status;
      r.error = HttpError::TooLarge;
      r.errorText = "Response body too large (limit " + std::to_string(limit) + " bytes)";
      // Complete destroys the Transfer and closes the fetch, so neither t nor fetch may be used
      // after this call.
      t->owner->Complete(t->job.id, std::move(r));
    }
  }

  static void OnDone(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    // Result copies what it needs out of the fetch before Complete closes it and frees its data.
    t->owner->Complete(t->job.id, Result(*t, *fetch));
  }

  // The answer's headers, names in lower case (XMLHttpRequest gives them so), in order.
  static std::vector<std::pair<std::string, std::string>> ResponseHeaders(
      const emscripten_fetch_t& f) {
    std::vector<std::pair<std::string, std::string>> out;
    auto* fetch = const_cast<emscripten_fetch_t*>(&f);
    const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return out;
    // One byte more than the reported length leaves room for the terminating zero.
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    char** pairs = emscripten_fetch_unpack_response_headers(text.c_str());
    if (!pairs) return out;
    // The array alternates names and values and ends with a null pointer. "Content-Type:
    // text/html" becomes "content-type" and "text/html", the space after the colon being dropped.
    for (char** p = pairs; p[0] && p[1]; p += 2) {
      std::string name = p[0];
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      std::string value = p[1];
      while (!value.empty() && (value.front() == ' ')) value.erase(value.begin());
      out.emplace_back(std::move(name), std::move(value));
    }
    emscripten_fetch_free_unpacked_response_headers(pairs);
    return out;
  }

  static HttpResult Result(const Transfer& t, const emscripten_fetch_t& f) {
    HttpResult r;
    r.status = f.status;
    if (f.numBytes > t.job.options.maxBodyBytes) {
      r.error = HttpError::TooLarge;
      r.errorText = "Response body too large (limit " + std::to_string(t.job.options.maxBodyBytes) +
                    " bytes)";
      return r;
    }
    if (f.status == 0) {
      // No answer. XMLHttpRequest tells a time-out from other failures only by the time.
      const float limit = t.job.options.timeoutSeconds;
      if (limit > 0 &&
          emscripten_get_now() - t.startedMs >= static_cast<double>(limit) * 1000.0 - 1) {
        r.error = HttpError::Timeout;
        r.errorText = "Request timeout";
        return r;
      }
      r.error = HttpError::Network;
      r.errorText = f.statusText[0] ? std::string(f.statusText) : "Network error";
      return r;
    }
    r.body.assign(f.data ? f.data : "", static_cast<std::size_t>(f.numBytes));
    r.headers = ResponseHeaders(f);
    {
      std::string answered(4096, '\0');
      WebFetchResponseUrl(f.id, answered.data(), static_cast<int>(answered.size()));
      answered.resize(std::strlen(answered.c_str()));
      if (!answered.empty() && answered != t.job.url) r.redirectedTo = std::move(answered);
    }
    if (f.status >= 400) {
      r.error = HttpError::Status;
      r.errorText = "HTTP " + std::to_string(f.status) +
                    (f.statusText[0] ? " " + std::string(f.statusText) : std::string());
      return r;
    }
    r.ok = true;
    return r;
  }

  // Ends the transfer (its fetch is closed, which aborts it if it still runs) and reports.
  void Complete(std::uint64_t id, HttpResult result) {
    auto it = running_.find(id);
    if (it == running_.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    running_.erase(it);
    CloseFetch(t->fetch);
    t->job.finish(std::move(result));
  }

  // Requests in flight by job id. The unique_ptr keeps each Transfer at a fixed address when the
  // map rehashes.
  std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> running_;
};

}  // namespace

std::shared_ptr<HttpTransport> MakeHttpTransport() {
  return std::make_shared<FetchTransport>();
}

}  // namespace engine::detail
