#pragma once
// Shows the picture of a video player on a UI image: after the player's update it decodes the
// frame at the player's time (engine/media/video_decoder.h) into a texture of its own and puts
// that texture on the image. It decodes only when the picture changed and only while frames
// are drawn (a render backend is attached), unless asked to always decode; so a headless run
// without frames spends nothing on video.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/media/video_player.h"
#include "engine/ui/image.h"

namespace engine {
class Texture;
class VideoDecoder;
}  // namespace engine

namespace TessalySDKSlim {

class PromoVideoSurface : public engine::Component {
 public:
  /// The player whose picture is shown; the one on this object unless set.
  engine::Ref<engine::VideoPlayer> player;
  /// The image that shows it; the one on this object unless set.
  engine::Ref<engine::Image> image;
  /// Decode even while no frames are drawn (tests, tools).
  bool alwaysDecode = false;

  PromoVideoSurface();
  ~PromoVideoSurface() override;

  /// The texture's asset name on the image ("PromoVideo:<object id>").
  const std::string& textureName() const { return textureName_; }
  /// The picture shown now (RGBA rows, top first); empty before the first.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  /// The player's frame whose picture is shown; -1 before the first.
  std::int64_t shownFrame() const { return shownFrame_; }
  /// The decoder's own time of the picture shown, in seconds (it can lag the player's frame
  /// where the decoder plays by itself, as in the browser); -1 before the first.
  double pictureTime() const;

  void OnCreate() override;
  /// Puts the current picture on the image.
  void OnLateUpdate() override;
  /// Lets go of the decoder while hidden (the browser's element would play on unseen).
  void OnDisable() override;
  void OnDestroy() override;

 private:
  /// The file the player plays now, or empty.
  std::filesystem::path SourceFile() const;
  /// The player still has the source whose file is open (or was tried): checked without
  /// making a path, so a frame of the same video allocates nothing.
  bool SourceUnchanged() const;
  bool Drawing();
  /// Back to the image's own look: no picture to show.
  void ShowIdle();

  std::string textureName_;
  std::filesystem::path openFile_;
  bool sourceKnown_ = false;  // the three below describe the source of openFile_
  engine::VideoSource sourceSeen_ = engine::VideoSource::VideoClip;
  std::string urlSeen_;
  std::unique_ptr<engine::VideoDecoder> decoder_;
  bool openFailed_ = false;
  std::shared_ptr<engine::Texture> texture_;
  std::vector<std::uint8_t> pixels_;
  std::int64_t shownFrame_ = -1;
  engine::Color idleColor_;
};

}  // namespace TessalySDKSlim
