#pragma once
// Plays the promotion video that the game compiles into the program as Base64 text (it sets
// base64video): before the first frame it decodes the text, writes "videoad.mp4" in the
// persistent data folder and plays it.
// Also the developer tool that splits a Base64 text into part files of a chunk size.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/media/video_player.h"

namespace TessalySDKSlim {

class VideoAdPlayerChunks : public engine::Component {
 public:
  static constexpr const char* k_FileName = "videoad.mp4";
  static constexpr int k_ChunkSize = 600000;

  engine::Ref<engine::VideoPlayer> Player;
  /// The promotion video (an MP4 file) as Base64 text; set by the game.
  std::string base64video;

  /// Runs DownloadBase64Immediate.
  void OnStart() override;
  /// Once the player is prepared and not playing: plays.
  void OnUpdate() override;

  /// Decodes base64video, writes "videoad.mp4" and prepares the player on it; failures are
  /// error lines and write nothing.
  void DownloadBase64Immediate();
  /// Opens the persistent data folder with the platform's URL opener.
  void OpenPersistentPath();
  /// ConvertToStringChunks(base64video, 600000).
  void CreateBase64Chunks();
  /// Writes up to five part files "part_<k>.txt" of `i_ChunkSize` characters of the text into
  /// the persistent data folder, logging the lengths; a size of 0 or less is refused.
  void ConvertToStringChunks(const std::string& i_Base64Video, int i_ChunkSize);
};

}  // namespace TessalySDKSlim
