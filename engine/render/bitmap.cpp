/*
 * Fills, reads, writes and flips an RGBA image held as one byte vector. At and Set both find their
 * pixel through Offset; the constructor and FlipRows rely on the same layout, four bytes per pixel
 * with no padding between rows.
 */
#include "engine/render/bitmap.h"

#include <algorithm>
#include <cassert>

namespace engine {

static std::uint8_t ToByte(float v) {
  // Clamping comes first so that an overbright colour cannot wrap around in the cast; 0.5 gives
  // 127.5, which rounds to 128.
  return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

Rgba8 Rgba8::From(Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Bitmap::Bitmap(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

std::size_t Bitmap::Offset(int x, int y) const {
  assert(x >= 0 && x < width_ && y >= 0 && y < height_);
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
          static_cast<std::size_t>(x)) *
         4;
}

Rgba8 Bitmap::At(int x, int y) const {
  std::size_t o = Offset(x, y);
  return {pixels_[o], pixels_[o + 1], pixels_[o + 2], pixels_[o + 3]};
}

void Bitmap::Set(int x, int y, Rgba8 c) {
  std::size_t o = Offset(x, y);
  pixels_[o] = c.r;
  pixels_[o + 1] = c.g;
  pixels_[o + 2] = c.b;
  pixels_[o + 3] = c.a;
}

void Bitmap::FlipRows() {
  std::size_t row = static_cast<std::size_t>(width_) * 4;
  // Stopping at half the height keeps a pair from being swapped back: of 5 rows, 0 and 4 then 1
  // and 3 trade places, and row 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    auto top = pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row);
    auto bottom = pixels_.begin() +
                  static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height_ - 1 - y) * row);
    std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(row), bottom);
  }
}

}  // namespace engine
