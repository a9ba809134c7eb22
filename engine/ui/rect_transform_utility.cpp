#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace engine {

namespace {

// Screen-space canvases are seen straight along +Z from far behind every element.
constexpr float kOverlayEyeZ = -100000.0f;

bool IntersectPlane(const Ray& ray, Vec3 point, Vec3 normal, Vec3& hit) {
  float denom = Dot(ray.direction, normal);
  if (std::fabs(denom) < 1e-5f) return false;  // seen edge-on (unit vectors)
  float t = Dot(point - ray.origin, normal) / denom;
  if (t < 0) return false;
  hit = ray.GetPoint(t);
  return true;
}

}  // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vec2 p) {
  if (camera) return camera->ScreenPointToRay({p.x, p.y, 0});
  return {{p.x, p.y, kOverlayEyeZ}, {0, 0, 1}};
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vec3 w) {
  if (camera) return camera->WorldToScreenPoint(w).xy();
  return w.xy();
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Vec2 screenPoint,
                                                              const Camera* camera,
                                                              Vec3& worldPoint) {
  rect.UpdateLayout();
  const Node& n = rect.node();
  return IntersectPlane(ScreenPointToRay(camera, screenPoint), n.position(),
                        n.rotation() * Vec3::Forward(), worldPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vec2 screenPoint,
                                                              const Camera* camera,
                                                              Vec2& localPoint) {
  Vec3 w;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, w)) return false;
  const Node& n = rect.node();
  Vec3 s = n.lossyScale();
  if (s.x == 0 || s.y == 0) return false;  // a flattened element has no local point to give
  localPoint = n.InverseTransformPoint(w).xy();
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                                        const Camera* camera) {
  // Solved on the world corners rather than through the inverse transform, so that an element
  // scaled to nothing (a pop-in tween at its start) is never hit.
  auto c = rect.GetWorldCorners();
  Vec3 e1 = c[3] - c[0], e2 = c[1] - c[0];
  Vec3 normal = Cross(e1, e2);
  if (normal.SqrLength() < 1e-12f) return false;
  Vec3 w;
  if (!IntersectPlane(ScreenPointToRay(camera, screenPoint), c[0], normal.Normalized(), w))
    return false;
  Vec3 d = w - c[0];
  float a = Dot(e1, e1), b = Dot(e1, e2), cc = Dot(e2, e2);
  float det = a * cc - b * b;
  if (std::fabs(det) < 1e-12f) return false;
  float p = Dot(d, e1), q = Dot(d, e2);
  float u = (p * cc - q * b) / det;
  float v = (q * a - p * b) / det;
  return u >= 0 && u < 1 && v >= 0 && v < 1;
}

}  // namespace engine
