/*
 * Holds an image with its sampling settings and gives each instance an id and a version, so a
 * cache keyed on both can tell when its copy is stale.
 */
#include "engine/render/texture.h"

#include <atomic>

namespace engine {

std::uint64_t detail::NextResourceId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Texture::Texture(Bitmap image) : image_(std::move(image)), id_(detail::NextResourceId()) {}

Texture::Texture(const Texture& o)
    : name(o.name),
      image_(o.image_),
      filter_(o.filter_),
      wrap_(o.wrap_),
      id_(detail::NextResourceId()) {}

Texture& Texture::operator=(const Texture& o) {
  if (this != &o) {
    name = o.name;
    image_ = o.image_;
    filter_ = o.filter_;
    wrap_ = o.wrap_;
    // The target keeps its own id, so only the raised version shows the change; self-assignment
    // raises nothing.
    ++version_;
  }
  return *this;
}

void Texture::SetImage(Bitmap image) {
  image_ = std::move(image);
  ++version_;
}

void Texture::SetFilter(TextureFilter f) {
  filter_ = f;
  ++version_;
}

void Texture::SetWrap(TextureWrap w) {
  wrap_ = w;
  ++version_;
}

std::shared_ptr<Texture> Texture::Solid(Color c) {
  return std::make_shared<Texture>(Bitmap(1, 1, Rgba8::From(c)));
}

}  // namespace engine
