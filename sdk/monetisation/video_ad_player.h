#pragma once
// Plays a promotion video that is downloaded as Base64 text: before the first frame it fetches
// VideoAdUrlBase64 over HTTP (or file://), decodes it and writes "VideoAd.mp4" in the persistent
// data folder, then prepares its player on that file and, once prepared, shows its first child
// (the picture) and plays. The file is written beside itself and renamed over the old one, so
// a failed, oversized, damaged or empty download never leaves a broken file; bodies over
// 16 MiB are refused.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/media/video_player.h"

namespace TessalySDKSlim {

class VideoAdPlayer : public engine::Component {
 public:
  static constexpr const char* k_AdName = "VideoAd.mp4";
  /// Largest Base64 body accepted.
  static constexpr std::size_t k_MaxBase64Bytes = 16u * 1024u * 1024u;

  engine::Ref<engine::VideoPlayer> Player;
  bool PlayWhenReady = true;
  /// Address of the Base64 text (http://, https:// or file://).
  std::string VideoAdUrlBase64;
  /// Not consulted.
  std::string VideoAdUrlMP4;

  /// Starts DownloadBase64.
  void OnStart() override;
  /// Once the player is prepared and not playing: shows the first child and plays.
  void OnUpdate() override;
  /// The editor's reset: takes the first video player among the children when none is set.
  void Reset();

  /// The download routine: fetch, decode, write, prepare; failures are error lines.
  engine::Routine DownloadBase64();
};

/// Decodes a Base64 promotion video and writes it as `fileName` in the persistent data folder,
/// answering the file's "file://" address; a text that does not decode, or decodes to no bytes
/// at all, is an error line and leaves an existing file as it was (nullopt).
std::optional<std::string> WritePromoVideo(engine::World& world, std::string_view base64,
                                           std::string_view fileName);

}  // namespace TessalySDKSlim
