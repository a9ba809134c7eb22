#pragma once
// Camera: how the world is seen on the screen. Perspective or orthographic, looking along its
// node's +Z (forward) with +Y up. View space follows the world's left-handed convention (+Z into
// the screen); the projection maps it to OpenGL clip space (depth -1 at the near plane, +1 at
// the far one). Screen points are pixels of world.screen() with the origin bottom-left; viewport
// points are the same in 0..1. The z of a screen or viewport point is the distance in front of
// the camera along its forward axis, in world units. No graphics API is touched here.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// A half-line: origin and a unit direction.
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  /// The point `distance` units along the ray.
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  bool orthographic = false;
  /// Vertical field of view in degrees (perspective), at screens as wide as fitWidthBelowAspect
  /// or wider.
  float fieldOfView = 60.0f;
  /// Width over height of the narrowest screen drawn with fieldOfView as it is (0: every
  /// screen). On a narrower screen the horizontal field of view of that aspect is kept and the
  /// vertical one widens, so that a scene framed for it loses nothing at the sides of a taller
  /// phone. Perspective cameras only.
  float fitWidthBelowAspect = 0;
  /// The part of the viewport (0..1, lower-left and upper-right corners) the view is composed
  /// for: fieldOfView and fitWidthBelowAspect apply to its height and shape, and the line of
  /// sight meets the screen at its centre. The picture still fills the screen: around the
  /// frame more of the scene shows, so that a HUD beside the frame has the scene behind it.
  /// The whole viewport by default. Perspective cameras only.
  Vec2 frameMin{0, 0};
  Vec2 frameMax{1, 1};
  /// Half of the vertical extent seen, in world units (orthographic).
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  /// Cameras draw in ascending depth; the renderer clears with this colour.
  float depth = 0;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  /// Layers drawn by this camera, one bit per SceneObject::layer.
  std::uint32_t cullingMask = 0xFFFFFFFFu;

  /// The first active, enabled camera tagged "MainCamera", else the first active, enabled
  /// camera, else nullptr.
  static Camera* Main(World& world);

  /// Screen width over height (1 when the screen has no size).
  float aspect() const;
  /// The frame's width over height on the current screen.
  float frameAspect() const;
  /// The vertical field of view across the frame, in degrees (perspective): fieldOfView,
  /// widened on frames narrower than fitWidthBelowAspect.
  float frameFieldOfView() const;
  /// The vertical field of view drawn on the current screen, in degrees (perspective): the
  /// frame's, over the screen's whole height.
  float verticalFieldOfView() const;
  /// The horizontal field of view drawn on the current screen, in degrees (perspective).
  float horizontalFieldOfView() const;
  /// The horizontal field of view, in degrees, that a vertical one gives at `aspect`.
  static float VerticalToHorizontalFieldOfView(float vertical, float aspect);
  /// The vertical field of view, in degrees, that a horizontal one needs at `aspect`.
  static float HorizontalToVerticalFieldOfView(float horizontal, float aspect);
  int pixelWidth() const;
  int pixelHeight() const;

  /// World to view space (the inverse of the node's position and rotation; scale ignored).
  Mat4 worldToCameraMatrix() const;
  /// View space to OpenGL clip space.
  Mat4 projectionMatrix() const;

  /// World point to screen pixels; z is the depth in front of the camera (negative behind).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// World point to viewport 0..1; z as WorldToScreenPoint.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  /// Screen pixels plus depth in front of the camera back to a world point.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// Viewport 0..1 plus depth back to a world point.
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  /// Ray from the near plane through the screen point (x, y; z ignored).
  Ray ScreenPointToRay(Vec3 screen) const;
  Ray ViewportPointToRay(Vec3 viewport) const;

 private:
  // Where the line of sight meets the screen, in normalised device coordinates (-1..1).
  Vec2 FrameCentre() const;
};

}  // namespace engine
