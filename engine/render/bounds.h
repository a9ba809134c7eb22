#pragma once
// Axis-aligned boxes: a mesh's local extent and a renderer's extent in world space.
#include "engine/core/math.h"

namespace engine {

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size along each axis

  constexpr Bounds() = default;
  constexpr Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}
  /// The box spanning `lo` to `hi` (each component of `lo` at most that of `hi`).
  static constexpr Bounds FromMinMax(Vec3 lo, Vec3 hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

  constexpr Vec3 size() const { return extents * 2.0f; }
  constexpr Vec3 min() const { return center - extents; }
  constexpr Vec3 max() const { return center + extents; }
  constexpr bool operator==(const Bounds&) const = default;

  /// Grows the box so that it holds `p`.
  void Encapsulate(Vec3 p);
  /// Grows the box so that it holds `other`.
  void Encapsulate(const Bounds& other);
  /// Inside or on the faces.
  bool Contains(Vec3 p) const;
  bool Intersects(const Bounds& other) const;
  /// The axis-aligned box around this box's eight corners moved by `m`.
  Bounds Transformed(const Mat4& m) const;
};

}  // namespace engine
