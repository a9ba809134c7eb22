/*
 * Grows, tests and transforms boxes stored as centre and half-size. Growing and testing go through
 * the min and max corners, while transforming works on centre and half-size directly.
 */
#include "engine/render/bounds.h"

namespace engine {

static Vec3 Min3(Vec3 a, Vec3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
static Vec3 Max3(Vec3 a, Vec3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

void Bounds::Encapsulate(Vec3 p) {
  *this = FromMinMax(Min3(min(), p), Max3(max(), p));
}

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(Min3(min(), other.min()), Max3(max(), other.max()));
}

bool Bounds::Contains(Vec3 p) const {
  Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vec3 a = min(), b = max(), c = o.min(), d = o.max();
  // Boxes that merely touch count as intersecting; a gap on one axis is enough to fail.
  return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
}

Bounds Bounds::Transformed(const Mat4& m) const {
  // The centre moves as a point; the half-size grows by the absolute value of the linear part.
  Vec3 c = m.MultiplyPoint(center);
  Vec3 e;
  for (int row = 0; row < 3; ++row) {
    // Elements 4 apart form one matrix row, and the translation is left out. A quarter turn about
    // z takes extents (2, 1, 1) to (1, 2, 1).
    float v = std::fabs(m.m[0 + row]) * extents.x + std::fabs(m.m[4 + row]) * extents.y +
              std::fabs(m.m[8 + row]) * extents.z;
    (row == 0 ? e.x : row == 1 ? e.y : e.z) = v;
  }
  Bounds b;
  b.center = c;
  b.extents = e;
  return b;
}

}  // namespace engine
