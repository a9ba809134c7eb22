/*
 * Finds points along a list of waypoints at even speed. BuildPathLengths samples each segment
 * through PathSegmentPoint and sums the chords; PathPointAt searches that table for a distance,
 * turns the entry back into a segment and local parameter, and calls PathSegmentPoint again. Both
 * take the samples per segment from Subdivisions, so a table read with a different count would map
 * to the wrong segments.
 */
#include "engine/tween/path.h"

#include <algorithm>

namespace engine {
namespace {

int Subdivisions(PathType type, int resolution) {
  // A straight segment needs one piece to be exact; the floor of 1 keeps later divisions by the
  // count valid.
  return type == PathType::Linear ? 1 : std::max(1, resolution);
}

// The spline needs a point before the first and after the last waypoint; mirroring the
// neighbour keeps the curve heading straight out of its ends.
Vec3 ControlPoint(std::span<const Vec3> p, std::ptrdiff_t i) {
  const auto n = static_cast<std::ptrdiff_t>(p.size());
  // Needs two points, which PathSegmentPoint ensures; if the first two x values are 0 and 2, the
  // mirrored point is at -2.
  if (i < 0) return p[0] * 2.0f - p[1];
  if (i >= n) return p[static_cast<std::size_t>(n - 1)] * 2.0f - p[static_cast<std::size_t>(n - 2)];
  return p[static_cast<std::size_t>(i)];
}

}  // namespace

Vec3 PathSegmentPoint(PathType type, std::span<const Vec3> points, std::size_t segment, float s) {
  if (points.empty()) return {};
  if (points.size() == 1 || segment + 1 >= points.size()) return points.back();
  const Vec3 a = points[segment];
  const Vec3 b = points[segment + 1];
  if (type == PathType::Linear) return Lerp(a, b, s);
  const auto i = static_cast<std::ptrdiff_t>(segment);
  const Vec3 p0 = ControlPoint(points, i - 1);
  const Vec3 p3 = ControlPoint(points, i + 2);
  const float s2 = s * s;
  const float s3 = s2 * s;
  // At s = 1 the terms add up to 2b, halved to b; the slope there is half of p3 - a, which the
  // next segment starts with, so the joints are smooth.
  return (a * 2.0f + (b - p0) * s + (p0 * 2.0f - a * 5.0f + b * 4.0f - p3) * s2 +
          (a * 3.0f - p0 - b * 3.0f + p3) * s3) *
         0.5f;
}

void BuildPathLengths(PathType type, std::span<const Vec3> points, int resolution,
                      std::vector<float>& lengths) {
  lengths.clear();
  lengths.push_back(0);
  if (points.size() < 2) return;
  const int sub = Subdivisions(type, resolution);
  float total = 0;
  for (std::size_t seg = 0; seg + 1 < points.size(); ++seg) {
    Vec3 prev = points[seg];
    for (int j = 1; j <= sub; ++j) {
      Vec3 p = PathSegmentPoint(type, points, seg, static_cast<float>(j) / static_cast<float>(sub));
      total += Distance(prev, p);
      lengths.push_back(total);
      prev = p;
    }
  }
}

Vec3 PathPointAt(PathType type, std::span<const Vec3> points, int resolution,
                 std::span<const float> lengths, float f) {
  if (points.empty()) return {};
  if (points.size() == 1 || lengths.size() < 2) return points.front();
  const int sub = Subdivisions(type, resolution);
  const float total = lengths.back();
  if (f <= 0) return points.front();
  if (f >= 1 || total <= 0) return f >= 1 ? points.back() : points.front();
  const float d = f * total;
  // First sample whose cumulative length reaches d; the sample before it starts the piece.
  auto it = std::lower_bound(lengths.begin() + 1, lengths.end(), d);
  if (it == lengths.end()) return points.back();
  // Searching from entry 1 keeps k at 1 or more, so entry k - 1 exists.
  const auto k = static_cast<std::size_t>(it - lengths.begin());  // piece k-1 .. k
  const float l0 = lengths[k - 1];
  const float l1 = lengths[k];
  const float piece = l1 > l0 ? (d - l0) / (l1 - l0) : 0;
  // With sub = 4 and k = 7, k - 1 = 6 gives segment 1 and j = 2; a piece of 0.5 then makes s =
  // 0.625.
  const std::size_t seg = (k - 1) / static_cast<std::size_t>(sub);
  const std::size_t j = (k - 1) % static_cast<std::size_t>(sub);
  const float s = (static_cast<float>(j) + piece) / static_cast<float>(sub);
  return PathSegmentPoint(type, points, seg, s);
}

}  // namespace engine
