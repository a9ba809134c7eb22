#pragma once
// Conversions between screen points, UI rectangles and the world. `camera` is the camera the
// UI is seen through: nullptr for screen-space canvases, whose world space is the screen itself
// (x, y in pixels, looking along +Z).
#include "engine/core/camera.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;

struct RectTransformUtility {
  /// The screen point's place in the rectangle's local space (relative to its pivot); false
  /// when the line of sight runs parallel to the rectangle's plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                 const Camera* camera, Vec2& localPoint);
  /// The world point in the rectangle's plane that is seen at the screen point.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                 const Camera* camera, Vec3& worldPoint);
  /// The screen point at which a world point is seen.
  static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 worldPoint);
  /// The screen point lies inside the rectangle (see Rect::Contains for the edges).
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                           const Camera* camera);
  /// The ray through a screen point (straight along +Z without a camera).
  static Ray ScreenPointToRay(const Camera* camera, Vec2 screenPoint);
};

}  // namespace engine
