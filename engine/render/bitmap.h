#pragma once
// Bitmaps: 8-bit RGBA pixels in memory, rows from the top (the order of image files). Used for
// textures, the font atlas and frames read back from a renderer.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
  static Rgba8 From(Color c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

class Bitmap {
 public:
  Bitmap() = default;
  /// A width x height image filled with `fill`; negative sizes count as 0.
  Bitmap(int width, int height, Rgba8 fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  /// width * height * 4 bytes, row 0 at the top.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::vector<std::uint8_t>& pixels() { return pixels_; }

  /// The pixel at column x, row y from the top; asserts on a point outside.
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 c);
  /// Reverses the row order (GL reads frames from the bottom row up).
  void FlipRows();

 private:
  std::size_t Offset(int x, int y) const;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
