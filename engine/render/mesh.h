#pragma once
// Meshes: vertex positions with optional normals, texture coordinates and vertex colours, and
// triangles as index triples. Front faces wind clockwise seen from outside (the left-handed
// convention of the engine). Meshes are shared between renderers through shared_ptr; a
// component that edits one for itself takes a Clone() first.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/bounds.h"

namespace engine {

class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  std::string name;

  const std::vector<Vec3>& vertices() const { return vertices_; }
  /// Empty, or one per vertex.
  const std::vector<Vec3>& normals() const { return normals_; }
  /// Texture coordinates: empty, or one per vertex.
  const std::vector<Vec2>& uv() const { return uv_; }
  /// Vertex colours: empty (white), or one per vertex.
  const std::vector<Color>& colors() const { return colors_; }
  /// Three indices per triangle.
  const std::vector<std::uint32_t>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  /// Replaces the positions and recomputes the bounds.
  void SetVertices(std::vector<Vec3> v);
  void SetNormals(std::vector<Vec3> n);
  void SetUv(std::vector<Vec2> uv);
  void SetColors(std::vector<Color> c);
  void SetTriangles(std::vector<std::uint32_t> t);
  /// Smooth normals from the triangles (area-weighted face normals summed per vertex).
  void RecalculateNormals();

  /// The box around the vertices in the mesh's own space (empty box at the origin if none).
  const Bounds& bounds() const { return bounds_; }

  /// Empty when the mesh can be drawn; otherwise what is wrong with it (an index out of range,
  /// an attribute whose count is not the vertex count, a triangle list not a multiple of 3).
  std::string Validate() const;

  /// Unique per mesh instance (copies get their own), for backend caches.
  std::uint64_t id() const { return id_; }
  /// Grows with every edit; backends re-upload when it changed.
  std::uint64_t version() const { return version_; }

  std::shared_ptr<Mesh> Clone() const { return std::make_shared<Mesh>(*this); }

  // Primitives, centred on the origin, with normals and texture coordinates.
  /// A box of `size` (1 x 1 x 1 by default), flat-shaded faces.
  static std::shared_ptr<Mesh> Box(Vec3 size = Vec3::One());
  /// A sphere of `radius` with `segments` around and `rings` from pole to pole.
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  /// A capsule along Y of total `height` (at least 2 * radius) and `radius`.
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                       int rings = 8);
  /// A capped cylinder along Y.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f,
                                        int segments = 24);
  /// A flat plane in XZ facing +Y, `width` along X and `depth` along Z, in cells x cells.
  static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int cells = 1);
  /// A rectangle in XY facing -Z (towards a camera looking along +Z).
  static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

 private:
  void Touch() { ++version_; }
  void RecalculateBounds();

  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uv_;
  std::vector<Color> colors_;
  std::vector<std::uint32_t> triangles_;
  Bounds bounds_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
