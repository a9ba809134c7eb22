#pragma once
// Paths through waypoints: the curve through a list of points (straight segments or a
// Catmull-Rom spline through every point) and its arc-length table, so that a path tween moves
// at an even speed along the curve.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class PathType : std::uint8_t { Linear, CatmullRom };

/// The point of segment `segment` (between points[segment] and points[segment + 1]) at local
/// parameter `s` in 0..1; s = 0 and s = 1 are exactly the segment's two waypoints.
Vec3 PathSegmentPoint(PathType type, std::span<const Vec3> points, std::size_t segment, float s);

/// Fills `lengths` with the cumulative arc length at `resolution` subdivisions per segment
/// (one per segment for a linear path); lengths.front() is 0, lengths.back() the whole length.
void BuildPathLengths(PathType type, std::span<const Vec3> points, int resolution,
                      std::vector<float>& lengths);

/// The point at fraction `f` (0..1) of the path's length, using the table from
/// BuildPathLengths with the same type and resolution.
Vec3 PathPointAt(PathType type, std::span<const Vec3> points, int resolution,
                 std::span<const float> lengths, float f);

}  // namespace engine
