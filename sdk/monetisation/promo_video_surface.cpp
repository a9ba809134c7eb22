#include "sdk/monetisation/promo_video_surface.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/file_io.h"
#include "engine/media/video_decoder.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace TessalySDKSlim {

PromoVideoSurface::PromoVideoSurface() = default;
PromoVideoSurface::~PromoVideoSurface() = default;

void PromoVideoSurface::OnCreate() {
  if (!player) player = GetComponent<engine::VideoPlayer>();
  if (!image) image = GetComponent<engine::Image>();
  if (image) idleColor_ = image->color();
  textureName_ = "PromoVideo:" + std::to_string(sceneObject().id());
}

void PromoVideoSurface::OnDisable() {
  // The source stays known (with whether it failed, so a failure is said once); showing the
  // object again opens a fresh decoder from the player's time then.
  decoder_.reset();
  shownFrame_ = -1;
}

void PromoVideoSurface::OnDestroy() {
  decoder_.reset();
}

double PromoVideoSurface::pictureTime() const {
  return decoder_ && shownFrame_ >= 0 ? decoder_->pictureTime() : -1;
}

void PromoVideoSurface::ShowIdle() {
  image->SetTexture("");
  image->SetColor(idleColor_);
}

std::filesystem::path PromoVideoSurface::SourceFile() const {
  if (!player) return {};
  if (player->source() == engine::VideoSource::VideoClip)
    return player->clip() ? player->clip()->file : std::filesystem::path();
  const std::string& url = player->url();
  if (engine::IsFileUrl(url)) return engine::FileUrlToPath(url).value_or(std::filesystem::path());
  return url.find("://") == std::string::npos ? std::filesystem::path(url)
                                              : std::filesystem::path();
}

bool PromoVideoSurface::SourceUnchanged() const {
  if (!sourceKnown_ || player->source() != sourceSeen_) return false;
  if (player->source() == engine::VideoSource::VideoClip)
    return player->clip() ? player->clip()->file == openFile_ : openFile_.empty();
  return player->url() == urlSeen_;
}

bool PromoVideoSurface::Drawing() {
  if (alwaysDecode) return true;
  auto* render = world().FindService<engine::RenderSystem>();
  return render && render->backend();
}

void PromoVideoSurface::OnLateUpdate() {
  if (!player || !image || !Drawing()) return;
  if (!SourceUnchanged()) {
    std::filesystem::path source = SourceFile();
    sourceKnown_ = true;
    sourceSeen_ = player->source();
    urlSeen_ = player->url();
    if (source != openFile_) {
      openFile_ = std::move(source);
      decoder_.reset();
      openFailed_ = false;
      shownFrame_ = -1;
      // A new source shows the image's own colour until its first picture is decoded.
      ShowIdle();
    }
  }
  const std::filesystem::path& file = openFile_;
  const std::int64_t frame = player->frame();
  if (file.empty() || frame < 0 || frame == shownFrame_) return;
  if (!decoder_ && !openFailed_) {
    std::string error;
    decoder_ = engine::VideoDecoder::Open(file, error);
    if (!decoder_) {
      openFailed_ = true;  // said once per source, not every frame
      world().log().Error("PromoVideoSurface '" + name() + "': " + error);
    }
  }
  if (!decoder_) return;
  // Decode at the frame's own start so that rounding of the player's clock never shows the
  // neighbouring picture.
  const double rate = player->frameRate() > 0 ? player->frameRate() : decoder_->frameRate();
  const double at = rate > 0 ? static_cast<double>(frame) / rate : player->time();
  if (!decoder_->DecodeAt(at, pixels_)) {
    // A source that stops decoding shows no picture rather than its last (or a black) one.
    world().log().Error("PromoVideoSurface '" + name() + "': " + decoder_->error());
    decoder_.reset();
    openFailed_ = true;
    shownFrame_ = -1;
    ShowIdle();
    return;
  }
  shownFrame_ = frame;
  engine::Bitmap picture(decoder_->width(), decoder_->height());
  picture.pixels() = pixels_;
  if (!texture_) {
    texture_ = std::make_shared<engine::Texture>(std::move(picture));
    texture_->name = textureName_;
    texture_->SetWrap(engine::TextureWrap::Clamp);
    world().Service<engine::RenderSystem>().RegisterTexture(textureName_, texture_);
  } else {
    texture_->SetImage(std::move(picture));
  }
  image->SetTexture(textureName_);
  image->SetColor(engine::Color::White());
}

}  // namespace TessalySDKSlim
