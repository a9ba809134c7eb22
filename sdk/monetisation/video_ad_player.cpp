#include "sdk/monetisation/video_ad_player.h"

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/base64.h"
#include "engine/media/file_io.h"
#include "engine/media/http.h"

namespace TessalySDKSlim {

namespace {
// Releases the request when the routine ends however it ends: a routine stopped while the
// download is in flight (its object destroyed or hidden) cancels the transfer.
struct RequestGuard {
  std::shared_ptr<engine::HttpRequest> request;
  ~RequestGuard() {
    if (request && !request->isFinished()) request->Cancel();
  }
};
}  // namespace

void VideoAdPlayer::OnStart() {
  StartRoutine(DownloadBase64());
}

void VideoAdPlayer::Reset() {
  if (!Player) Player = GetComponentInChildren<engine::VideoPlayer>(true);
}

engine::Routine VideoAdPlayer::DownloadBase64() {
  engine::HttpOptions options;
  options.maxBodyBytes = k_MaxBase64Bytes;
  options.timeoutSeconds = 30.0f;
  RequestGuard guard{engine::HttpGet(world(), VideoAdUrlBase64, options)};
  guard.request->BindTo(*this);
  auto request = guard.request;
  engine::HttpRequest* pending = request.get();  // `request` keeps it alive
  co_await engine::WaitUntil([pending] { return pending->isFinished(); });
  if (!request->isDone()) co_return;
  const engine::HttpResult& result = request->result();
  if (!result.ok) {
    world().log().Error("Failed to download base64 string: " + result.errorText);
    co_return;
  }
  const std::optional<std::string> url = WritePromoVideo(world(), result.body, k_AdName);
  if (!url || !Player) co_return;
  Player->SetUrl(*url);
  Player->Prepare();
}

std::optional<std::string> WritePromoVideo(engine::World& world, std::string_view base64,
                                           std::string_view fileName) {
  engine::Base64Decoded video = engine::Base64Decode(base64);
  // An empty answer (or text) decodes without error, but to no video: replacing a good file
  // with an empty one would lose it.
  if (video && video.bytes.empty()) {
    video.ok = false;
    video.error = "the text holds no bytes";
  }
  if (!video) {
    world.log().Error("Failed to decode base64 string: " + video.error);
    return std::nullopt;
  }
  const std::filesystem::path file = world.app().persistentDataPath / fileName;
  const std::string failure = engine::WriteFileReplacing(file, video.bytes);
  if (!failure.empty()) {
    world.log().Error("Failed to write the video file: " + failure);
    return std::nullopt;
  }
  return engine::PathToFileUrl(file);
}

void VideoAdPlayer::OnUpdate() {
  if (!PlayWhenReady || !Player || !Player->isPrepared() || Player->isPlaying()) return;
  if (node().childCount() > 0) node().GetChild(0)->sceneObject().SetActive(true);
  Player->Play();
}

}  // namespace TessalySDKSlim
