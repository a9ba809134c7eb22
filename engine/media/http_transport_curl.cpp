// Native HTTP transport: one transfer thread drives every request through a libcurl multi
// handle. The main thread only hands jobs and cancellations over (under a mutex) and wakes
// the thread; results leave through each job's finish function. Built as a module of its own
// (see http_transport_module.h), so libcurl is loaded by the first network request.
#ifndef __EMSCRIPTEN__

#include <curl/curl.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/media/module_loader.h"
#include "engine/media/http_transport_module.h"

namespace engine::detail {
namespace {

// Start and Cancel only append to two queues under the mutex; Run takes both queues over on its
// own thread and is the sole user of the transfers themselves. Each accepted job becomes a
// heap-allocated Transfer, which Setup binds to a curl easy handle by raw pointers, so it must
// neither move nor die while that handle is in use. During curl_multi_perform the callbacks fill
// the Transfer with body and headers, and Finish turns it into the HttpResult. A handle has to
// leave the multi handle before its Transfer is destroyed.
struct Transfer {
  HttpJob job;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::string statusLine;
  std::vector<std::pair<std::string, std::string>> responseHeaders;
  // Set by OnBody, because curl reports the abort only as a write error, which Finish could not
  // tell from other failures.
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because it still points at the header list.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  std::size_t n = size * count;
  // The stored body never exceeds the limit, so the subtraction cannot wrap, while adding the
  // sizes could. With a limit of 100 and 90 bytes stored, a chunk of 10 is taken and one of 11 is
  // refused. A refused chunk has at least one byte, so returning 0 always differs from its size.
  if (n > t.job.options.maxBodyBytes - t.body.size()) {
    t.tooLarge = true;
    return 0;  // makes curl abort the transfer now
  }
  t.body.append(data, n);
  return n;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  std::size_t n = size * count;
  std::string_view line(data, n);
  if (line.substr(0, 5) == "HTTP/") {
    // A new response begins (first one, or the target of a redirect).
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
      line.remove_suffix(1);
    t.statusLine.assign(line);
    t.responseHeaders.clear();  // a redirect's headers are not the answer's
    return n;
  }
  // "Content-Type: text/html\r\n" is stored as "content-type" and "text/html". The blank line that
  // ends the headers has no colon and is skipped. Repeated names stay separate entries, in order
  // of arrival.
  auto colon = line.find(':');
  if (colon != std::string_view::npos && colon > 0) {
    std::string name(line.substr(0, colon));
    for (char& c : name)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
      value.remove_prefix(1);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
      value.remove_suffix(1);
    t.responseHeaders.emplace_back(std::move(name), std::string(value));
  }
  // Ignored lines also report their full length, since any other count would make curl fail the
  // transfer.
  return n;
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

class CurlTransport final : public HttpTransport {
 public:
  // The thread starts in the constructor body, when the mutex and queues it uses already exist.
  // Without a multi handle there is no thread, and Start fails each job instead.
  CurlTransport() {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (multi_) thread_ = std::thread([this] { Run(); });
  }

  // The order matters: the flag is set before the wake-up so that Run sees it, and the multi
  // handle is freed only after the join, when nothing uses it.
  ~CurlTransport() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    if (multi_) curl_multi_wakeup(multi_);
    if (thread_.joinable()) thread_.join();
    if (multi_) curl_multi_cleanup(multi_);
  }

  void Start(HttpJob job) override {
    // Here finish runs on the caller's thread, before Start returns.
    if (!multi_) {
      HttpResult r;
      r.error = HttpError::Network;
      r.errorText = "HTTP client unavailable";
      job.finish(std::move(r));
      return;
    }
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(job));
    }
    curl_multi_wakeup(multi_);
  }

  void Cancel(std::uint64_t id) override {
    if (!multi_) return;
    {
      std::lock_guard lock(mutex_);
      cancels_.push_back(id);
    }
    curl_multi_wakeup(multi_);
  }

 private:
  void Run() {
    // Both maps are local to the transfer thread and need no lock. They change together: byHandle
    // leads from curl's message to the job id, running from the id to the Transfer it owns.
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> running;
    std::unordered_map<CURL*, std::uint64_t> byHandle;
    for (;;) {
      std::vector<HttpJob> incoming;
      std::unordered_set<std::uint64_t> cancels;
      {
        // The lock covers only the hand-over, so a finish function called further down can itself
        // call Start or Cancel without deadlock.
        std::lock_guard lock(mutex_);
        if (stop_) break;
        incoming.swap(incoming_);
        cancels.insert(cancels_.begin(), cancels_.end());
        cancels_.clear();
      }
      for (auto& job : incoming) {
        // A job cancelled in the same batch it arrived in is never set up. The loop below handles
        // cancels of running jobs and ignores ids that are not running.
        if (cancels.count(job.id)) continue;
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        if (!Setup(*t)) {
          HttpResult r;
          r.error = HttpError::Network;
          r.errorText = "Cannot start request";
          t->job.finish(std::move(r));
          continue;
        }
        byHandle[t->easy] = t->job.id;
        curl_multi_add_handle(multi_, t->easy);
        running[t->job.id] = std::move(t);
      }
      for (auto id : cancels) {
        auto it = running.find(id);
        if (it == running.end()) continue;
        curl_multi_remove_handle(multi_, it->second->easy);
        byHandle.erase(it->second->easy);
        running.erase(it);
      }

      int stillRunning = 0;
      curl_multi_perform(multi_, &stillRunning);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto h = byHandle.find(msg->easy_handle);
        if (h == byHandle.end()) continue;
        auto it = running.find(h->second);
        byHandle.erase(h);
        std::unique_ptr<Transfer> t = std::move(it->second);
        running.erase(it);
        curl_multi_remove_handle(multi_, t->easy);
        t->job.finish(Finish(*t, msg->data.result));
      }
      // Sleeps until a socket is ready, a wake-up comes or a second passes. A wake-up sent before
      // this call still ends it at once, so a job queued during the work above does not wait.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto& [id, t] : running) curl_multi_remove_handle(multi_, t->easy);
  }

  // On false, whatever was already allocated stays in the Transfer, whose destructor frees it.
  static bool Setup(Transfer& t) {
    t.easy = curl_easy_init();
    if (!t.easy) return false;
    CURL* e = t.easy;
    const HttpOptions& o = t.job.options;
    curl_easy_setopt(e, CURLOPT_URL, t.job.url.c_str());
    if (t.job.method == "POST") {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      // curl does not copy this data; the job's body must stay unchanged until the transfer ends.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.job.body.data());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.job.body.size()));
      // No "Expect: 100-continue" round trip before the body.
      curl_slist* next = curl_slist_append(t.headers, "Expect:");
      // A failed append returns null and leaves the old list intact, so t.headers is replaced only
      // on success.
      if (!next) return false;
      t.headers = next;
    } else {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    // Only the web protocols, also after a redirect: a server must not be able to send us
    // to file:// or any other scheme.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, o.followRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    // Keeps curl from using signals for timeouts, which is unsuitable in a threaded program.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Tessaly");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    if (o.timeoutSeconds > 0) {
      // 2.5 seconds gives 2500. 0.0004 seconds would truncate to 0, which curl reads as no
      // timeout, so the minimum is 1. The comparison is made in double because casting a too large
      // value to long is undefined.
      double ms = static_cast<double>(o.timeoutSeconds) * 1000.0;
      long limit = ms >= static_cast<double>(std::numeric_limits<long>::max())
                       ? std::numeric_limits<long>::max()
                       : std::max(1L, static_cast<long>(ms));
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limit);
    }
    // A declared length over the limit is refused before any body byte arrives.
    if (o.maxBodyBytes < static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max()))
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
    for (auto& [name, value] : o.headers) {
      // curl sends "Name;" as a header with an empty value, whereas "Name:" would remove the
      // header.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      curl_slist* next = curl_slist_append(t.headers, line.c_str());
      if (!next) return false;
      t.headers = next;
    }
    if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    return true;
  }

  static HttpResult Finish(Transfer& t, CURLcode code) {
    HttpResult r;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    r.headers = std::move(t.responseHeaders);
    // Checked before the other codes, so that an abort by OnBody is not reported as a network
    // error. Status and headers are already filled in and accompany failures too.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      r.error = HttpError::TooLarge;
      r.errorText = "Response body too large (limit " + std::to_string(t.job.options.maxBodyBytes) +
                    " bytes)";
      return r;
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
      r.error = HttpError::Timeout;
      r.errorText = "Request timeout";
      return r;
    }
    if (code != CURLE_OK) {
      r.error = HttpError::Network;
      r.errorText = t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(code);
      return r;
    }
    // Moved before the status check, so a 404 still delivers its body. Any status below 400 counts
    // as ok, including a redirect that was not followed.
    r.body = std::move(t.body);
    if (status >= 400) {
      r.error = HttpError::Status;
      r.errorText = t.statusLine.empty() ? "HTTP error " + std::to_string(status) : t.statusLine;
      return r;
    }
    r.ok = true;
    return r;
  }

  // Other threads only call curl_multi_wakeup on it while Run is active.
  CURLM* multi_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  // This queue, cancels_ and stop_ are guarded by mutex_.
  std::vector<HttpJob> incoming_;
  std::vector<std::uint64_t> cancels_;
  bool stop_ = false;
};

// The pointer is non-null even when curl gave no multi handle; that failure shows up in each job's
// result.
std::shared_ptr<HttpTransport> MakeCurlTransport() {
  return std::make_shared<CurlTransport>();
}

}  // namespace
}  // namespace engine::detail

/// The module's one export, found by name when the module is loaded.
ENGINE_MODULE_ENTRY const engine::detail::http_module::Entry engine_http_module_entry = {
    engine::detail::http_module::kVersion, &engine::detail::MakeCurlTransport};

#endif  // __EMSCRIPTEN__
