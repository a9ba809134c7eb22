// The native transport: "file://" jobs are served at once on the calling thread; the first
// http:// or https:// job loads the libcurl module (http_transport_module.h) and every network
// job goes to its transport from then on.
#ifndef __EMSCRIPTEN__

#include <string>
#include <utility>

#include "engine/media/file_io.h"
#include "engine/media/http_transport_module.h"
#include "engine/media/module_loader.h"

namespace engine::detail {
namespace {

class NativeTransport final : public HttpTransport {
 public:
  void Start(HttpJob job) override {
    if (IsFileUrl(job.url)) {
      job.finish(ReadFileJob(job));
      return;
    }
    if (!network_ && !Connect()) {
      HttpResult r;
      r.error = HttpError::Network;
      r.errorText = "HTTP client unavailable: " + unavailable_;
      job.finish(std::move(r));
      return;
    }
    network_->Start(std::move(job));
  }

  void Cancel(std::uint64_t id) override {
    if (network_) network_->Cancel(id);
  }

 private:
  bool Connect() {
    if (!unavailable_.empty()) return false;
    const auto* module = static_cast<const http_module::Entry*>(LoadModuleEntry(
        http_module::kFileName, http_module::kEntryName, http_module::kVersion, unavailable_));
    if (module) network_ = module->make();
    if (!network_ && unavailable_.empty()) unavailable_ = "the transport did not start";
    return network_ != nullptr;
  }

  std::shared_ptr<HttpTransport> network_;
  std::string unavailable_;  // why the network transport cannot be had
};

}  // namespace

std::shared_ptr<HttpTransport> MakeHttpTransport() {
  return std::make_shared<NativeTransport>();
}

}  // namespace engine::detail

#endif  // __EMSCRIPTEN__
