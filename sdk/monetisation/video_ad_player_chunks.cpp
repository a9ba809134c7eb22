/*
 * Turns the embedded Base64 text into a file and plays it, and separately splits such a text into
 * part files. On start the text goes through WritePromoVideo, the player gets the resulting
 * address and prepares, and the update polls until it can play. The splitting runs only on request
 * and touches no player.
 */
#include "sdk/monetisation/video_ad_player_chunks.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/media/base64.h"
#include "engine/media/file_io.h"
#include "engine/platform/url_opener.h"
#include "sdk/monetisation/video_ad_player.h"

namespace TessalySDKSlim {

void VideoAdPlayerChunks::OnStart() {
  DownloadBase64Immediate();
}

void VideoAdPlayerChunks::DownloadBase64Immediate() {
  const std::optional<std::string> url = WritePromoVideo(world(), base64video, k_FileName);
  // A missing address means that decoding or writing failed, which WritePromoVideo has already
  // logged. The file is written even when no player is set.
  if (!url || !Player) return;
  Player->SetUrl(*url);
  Player->Prepare();
}

void VideoAdPlayerChunks::OnUpdate() {
  if (Player && Player->isPrepared() && !Player->isPlaying()) Player->Play();
}

void VideoAdPlayerChunks::OpenPersistentPath() {
  world().urls().Open(engine::PathToFileUrl(world().app().persistentDataPath));
}

void VideoAdPlayerChunks::CreateBase64Chunks() {
  ConvertToStringChunks(base64video, k_ChunkSize);
}

void VideoAdPlayerChunks::ConvertToStringChunks(const std::string& i_Base64Video, int i_ChunkSize) {
  engine::Logger& log = world().log();
  // Zero would cut empty parts, and a negative size would turn huge in the unsigned cast below.
  if (i_ChunkSize <= 0) {
    log.Error(
        fmt::format("ConvertToStringChunks: the chunk size must be positive, not {}", i_ChunkSize));
    return;
  }
  log.Info(fmt::format("String Length: {}", i_Base64Video.size()));
  log.Info(fmt::format("Bytes Length: {}", engine::Base64Decode(base64video).bytes.size()));
  const std::string folder = world().app().persistentDataPath.string();
  std::string rest = i_Base64Video;
  std::size_t size = static_cast<std::size_t>(i_ChunkSize);
  for (int k = 0; k < 5; ++k) {
    if (rest.empty() || size > rest.size()) break;
    std::string chunk = rest.substr(0, size);
    rest = rest.substr(size);
    const std::string file = fmt::format("{}/part_{}.txt", folder, k);
    log.Info(
        fmt::format("{} Length={} ChunkSize={} Left={}", file, chunk.size(), size, rest.size()));
    // A failed write ends the split, but the parts written before it stay in the folder.
    const std::string failure = engine::WriteFileReplacing(file, chunk);
    if (!failure.empty()) {
      log.Error("ConvertToStringChunks: " + failure);
      return;
    }
    // Shrinks the last part to what is left. At size 600000, a text of 1400000 characters gives
    // parts of 600000, 600000 and 200000.
    if (!rest.empty() && rest.size() < size) size = rest.size();
  }
}

}  // namespace TessalySDKSlim
