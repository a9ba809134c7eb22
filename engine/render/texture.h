#pragma once
// A texture: an image plus how it is sampled. Backends upload it on first use and again after
// every change (the version grows with each edit of the pixels or settings).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/bitmap.h"

namespace engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
 public:
  explicit Texture(Bitmap image = {});
  Texture(const Texture& other);
  Texture& operator=(const Texture& other);

  std::string name;

  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  const Bitmap& image() const { return image_; }
  /// Replaces the pixels.
  void SetImage(Bitmap image);

  TextureFilter filter() const { return filter_; }
  void SetFilter(TextureFilter f);
  /// Repeat by default, so texture coordinates outside 0..1 tile (UV panning relies on it).
  TextureWrap wrap() const { return wrap_; }
  void SetWrap(TextureWrap w);

  /// Unique per texture instance (copies get their own), for backend caches.
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

  /// A 1x1 texture of one colour.
  static std::shared_ptr<Texture> Solid(Color c);

 private:
  Bitmap image_;
  TextureFilter filter_ = TextureFilter::Bilinear;
  TextureWrap wrap_ = TextureWrap::Repeat;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

namespace detail {
/// Process-wide id source for renderable resources (meshes, textures).
std::uint64_t NextResourceId();
}  // namespace detail

}  // namespace engine
