#pragma once
// A sprite: a rectangle of a texture with a pivot and a pixel density, the unit that 2D
// drawing and image elements take from a texture.
#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace TessalySDKSlim {

struct Sprite {
  std::shared_ptr<engine::Texture> texture;
  /// The part of the texture, in pixels from its lower-left corner.
  engine::Rect rect;
  /// The sprite's origin as a fraction of the rectangle.
  engine::Vec2 pivot{0.5f, 0.5f};
  /// Texture pixels per world unit.
  float pixelsPerUnit = 100.0f;
};

}  // namespace TessalySDKSlim
