/*
 * Converts between world, viewport and screen space for a camera and builds its view and
 * projection matrices. The perspective paths share one chain: the frame's shape gives
 * frameFieldOfView, verticalFieldOfView stretches that to the whole screen, and FrameCentre shifts
 * the line of sight. projectionMatrix, WorldToViewportPoint and ViewportToWorldPoint each apply
 * these terms on their own, so a change to one must be made in all three or picking no longer
 * matches the picture. Nothing is cached; results follow the current screen size and node pose.
 */
#include "engine/core/camera.h"

#include "engine/core/world.h"

namespace engine {

namespace {

// Degenerate settings (zero field of view, zero size, equal clip planes) would divide by zero;
// they are clamped to the nearest usable value instead.
float SafeFov(float fov) {
  // Staying short of 180 degrees keeps the half-angle below 90, where the tangent would blow up.
  return std::clamp(fov, 0.01f, 179.0f);
}
float SafeSize(float size) {
  return std::fabs(size) < 1e-6f ? 1e-6f : size;
}
// A frame's side as a part of the viewport, never empty.
float FrameSide(float lo, float hi) {
  // Corners given in the wrong order also end up at this minimum.
  return std::max(hi - lo, 1e-3f);
}

// Keeps the sign, so a point just behind the camera stays behind it in the divide.
float SafeDepth(float z) {
  if (std::fabs(z) >= 1e-7f) return z;
  return z < 0 ? -1e-7f : 1e-7f;
}

}  // namespace

Camera* Camera::Main(World& world) {
  Camera* first = nullptr;
  for (Camera* c : world.FindAllOfType<Camera>()) {
    if (!c->IsActiveAndEnabled()) continue;
    // A tagged camera wins at once, even after an untagged one was found; first is only the
    // fallback.
    if (c->sceneObject().tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

int Camera::pixelWidth() const {
  return world().screen().width;
}
int Camera::pixelHeight() const {
  return world().screen().height;
}

float Camera::aspect() const {
  const Screen& s = world().screen();
  if (s.width <= 0 || s.height <= 0) return 1.0f;
  return static_cast<float>(s.width) / static_cast<float>(s.height);
}

float Camera::VerticalToHorizontalFieldOfView(float vertical, float a) {
  return 2.0f * std::atan(std::tan(vertical * kDeg2Rad * 0.5f) * a) * kRad2Deg;
}

float Camera::HorizontalToVerticalFieldOfView(float horizontal, float a) {
  return 2.0f * std::atan(std::tan(horizontal * kDeg2Rad * 0.5f) / std::max(a, 1e-6f)) * kRad2Deg;
}

float Camera::frameAspect() const {
  return aspect() * FrameSide(frameMin.x, frameMax.x) / FrameSide(frameMin.y, frameMax.y);
}

float Camera::frameFieldOfView() const {
  const float fov = SafeFov(fieldOfView), a = frameAspect();
  // Written as a negated comparison so that a NaN setting also counts as off.
  if (!(fitWidthBelowAspect > 0) || a >= fitWidthBelowAspect) return fov;
  // Holds the width seen at the limit aspect and solves for the height. With fieldOfView 60, a
  // limit of 1 and a frame aspect of 0.5, the half-angle tangent goes from 0.577 to 1.155, giving
  // about 98.2 degrees.
  return SafeFov(HorizontalToVerticalFieldOfView(
      VerticalToHorizontalFieldOfView(fov, fitWidthBelowAspect), a));
}

float Camera::verticalFieldOfView() const {
  const float side = FrameSide(frameMin.y, frameMax.y);
  // A full-height frame skips the tangent round trip and so keeps the exact angle.
  if (side == 1.0f) return frameFieldOfView();
  // Extents on the screen grow with the tangent, not the angle, so the tangent is what gets
  // divided by the frame's share of the height.
  const float half = std::tan(frameFieldOfView() * kDeg2Rad * 0.5f);
  return SafeFov(2.0f * std::atan(half / side) * kRad2Deg);
}

Vec2 Camera::FrameCentre() const {
  if (orthographic) return {};
  // The midpoint mapped from 0..1 to -1..1: a frame from 0.5 to 1 has its middle at 0.75, which
  // gives 0.5.
  return {frameMin.x + frameMax.x - 1, frameMin.y + frameMax.y - 1};
}

float Camera::horizontalFieldOfView() const {
  return VerticalToHorizontalFieldOfView(verticalFieldOfView(), aspect());
}

Mat4 Camera::worldToCameraMatrix() const {
  Quat r = node().rotation();
  Vec3 p = node().position();
  Vec3 right = r * Vec3::Right(), up = r * Vec3::Up(), fwd = r * Vec3::Forward();
  Mat4 m;
  // Rows are the camera's axes: the transpose of its rotation, then the moved origin.
  m.m[0] = right.x, m.m[4] = right.y, m.m[8] = right.z;
  m.m[1] = up.x, m.m[5] = up.y, m.m[9] = up.z;
  m.m[2] = fwd.x, m.m[6] = fwd.y, m.m[10] = fwd.z;
  m.m[3] = 0, m.m[7] = 0, m.m[11] = 0;
  // The origin is projected on each axis, so the camera's own position maps to zero.
  m.m[12] = -Dot(right, p);
  m.m[13] = -Dot(up, p);
  m.m[14] = -Dot(fwd, p);
  m.m[15] = 1;
  return m;
}

Mat4 Camera::projectionMatrix() const {
  float n = nearClipPlane, f = farClipPlane;
  // Only a near-zero range is replaced; the sign of any other range is kept.
  float range = std::fabs(f - n) < 1e-6f ? 1e-6f : f - n;
  float a = aspect();
  Mat4 m;
  if (orthographic) {
    float s = SafeSize(orthographicSize);
    m.m[0] = 1.0f / (s * a);
    m.m[5] = 1.0f / s;
    m.m[10] = 2.0f / range;
    m.m[14] = -(f + n) / range;
  } else {
    float t = 1.0f / std::tan(verticalFieldOfView() * kDeg2Rad * 0.5f);
    const Vec2 c = FrameCentre();
    m.m[0] = t / a;
    m.m[5] = t;
    // These two are multiplied by view z and then divided by w, which is also z, so the shift is
    // the same at every depth.
    m.m[8] = c.x;  // the line of sight through the frame's centre
    m.m[9] = c.y;
    m.m[10] = (f + n) / range;
    m.m[11] = 1;  // clip w is the depth in front of the camera
    // With the term above, depth n gives clip z of -n and depth f gives f; divided by w they
    // become -1 and +1.
    m.m[14] = -2.0f * f * n / range;
    m.m[15] = 0;
  }
  return m;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 v = node().rotation().Inverse() * (world - node().position());
  float a = aspect();
  float nx, ny;
  if (orthographic) {
    float s = SafeSize(orthographicSize);
    nx = v.x / (s * a);
    ny = v.y / s;
  } else {
    float t = 1.0f / std::tan(verticalFieldOfView() * kDeg2Rad * 0.5f);
    // Only the divisor is clamped; the returned z stays the true depth.
    float z = SafeDepth(v.z);
    const Vec2 c = FrameCentre();
    nx = v.x * t / (a * z) + c.x;
    ny = v.y * t / z + c.y;
  }
  return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, v.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const {
  float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
  float a = aspect();
  Vec3 v;
  if (orthographic) {
    float s = SafeSize(orthographicSize);
    v = {nx * s * a, ny * s, vp.z};
  } else {
    float h = std::tan(verticalFieldOfView() * kDeg2Rad * 0.5f);
    const Vec2 c = FrameCentre();
    // Undoes WorldToViewportPoint, so the centre comes off before scaling by depth. In
    // perspective, depth 0 sends every viewport point to the camera's position.
    v = {(nx - c.x) * vp.z * h * a, (ny - c.y) * vp.z * h, vp.z};
  }
  return node().position() + node().rotation() * v;
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  // A screen without size counts as one pixel, which avoids dividing by zero;
  // ViewportToScreenPoint uses the same floor so that the two stay inverses.
  float w = static_cast<float>(std::max(pixelWidth(), 1));
  float h = static_cast<float>(std::max(pixelHeight(), 1));
  return {s.x / w, s.y / h, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  float w = static_cast<float>(std::max(pixelWidth(), 1));
  float h = static_cast<float>(std::max(pixelHeight(), 1));
  return {v.x * w, v.y * h, v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vec3 vp) const {
  Vec3 onNear = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
  // Orthographic rays are all parallel; only their origins differ.
  if (orthographic) return {onNear, node().forward().Normalized()};
  Vec3 dir = (onNear - node().position()).Normalized();
  // A normalised direction has length 1 unless there was nothing to normalise, so 0.5 separates
  // the two cases.
  if (dir.SqrLength() < 0.5f) dir = node().forward().Normalized();  // near plane at 0
  return {onNear, dir};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
