/*
 * Keeps mesh data behind setters that count edits, and generates the primitive shapes. Each setter
 * ends in Touch(), so a backend comparing id and version can tell when its uploaded copy is stale.
 * Attributes arrive one array at a time and may disagree in size in between; Validate() is where
 * counts and indices are checked together. The shape functions feed corners to a Builder, which
 * settles each triangle's winding from the corner normals and then fills a new Mesh through the
 * same setters.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace engine {

Mesh::Mesh() : id_(detail::NextResourceId()) {}

// The copy gets a fresh id and starts at version 1 again, so a cache keyed by id never confuses it
// with its source, even while their contents match.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      vertices_(o.vertices_),
      normals_(o.normals_),
      uv_(o.uv_),
      colors_(o.colors_),
      triangles_(o.triangles_),
      bounds_(o.bounds_),
      id_(detail::NextResourceId()) {}

// Assignment keeps this mesh's id and raises its own version, so a cache sees the same mesh with
// new contents. Copying o's version instead could repeat a number already seen for this id.
// Self-assignment changes nothing, the version included.
Mesh& Mesh::operator=(const Mesh& o) {
  if (this != &o) {
    name = o.name;
    vertices_ = o.vertices_;
    normals_ = o.normals_;
    uv_ = o.uv_;
    colors_ = o.colors_;
    triangles_ = o.triangles_;
    bounds_ = o.bounds_;
    Touch();
  }
  return *this;
}

// The bounds depend on positions alone, so the other setters leave them as they are. After a
// change of vertex count, non-empty normals, uv and colours must be set again, or Validate()
// rejects the mesh.
void Mesh::SetVertices(std::vector<Vec3> v) {
  vertices_ = std::move(v);
  RecalculateBounds();
  Touch();
}
void Mesh::SetNormals(std::vector<Vec3> n) {
  normals_ = std::move(n);
  Touch();
}
void Mesh::SetUv(std::vector<Vec2> uv) {
  uv_ = std::move(uv);
  Touch();
}
void Mesh::SetColors(std::vector<Color> c) {
  colors_ = std::move(c);
  Touch();
}
void Mesh::SetTriangles(std::vector<std::uint32_t> t) {
  triangles_ = std::move(t);
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from the first vertex, because growing a default box would pull the origin into the
  // bounds of a mesh that lies away from it.
  bounds_ = Bounds::FromMinMax(vertices_[0], vertices_[0]);
  for (const Vec3& p : vertices_) bounds_.Encapsulate(p);
}

void Mesh::RecalculateNormals() {
  std::vector<Vec3> n(vertices_.size());
  // Stops before an incomplete last triple: with 7 indices the loop runs for i = 0 and i = 3 only.
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    std::uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // Triangles with an index out of range are left out of the sum, since Validate() may not have
    // run yet.
    if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
    // Unnormalised: the cross product's length is twice the area, which weights the sum.
    Vec3 f = Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    n[a] += f;
    n[b] += f;
    n[c] += f;
  }
  for (Vec3& v : n) v = v.Normalized();
  normals_ = std::move(n);
  Touch();
}

// Returns the first problem found, with the cheap count comparisons before the scan over the
// indices. A mesh with no data at all passes, so a caller that needs something to draw must check
// triangles() as well.
std::string Mesh::Validate() const {
  std::size_t count = vertices_.size();
  if (!normals_.empty() && normals_.size() != count) return "normal count is not the vertex count";
  if (!uv_.empty() && uv_.size() != count) return "uv count is not the vertex count";
  if (!colors_.empty() && colors_.size() != count) return "colour count is not the vertex count";
  if (triangles_.size() % 3 != 0) return "triangle index count is not a multiple of 3";
  for (std::uint32_t i : triangles_)
    if (i >= count) return "triangle index " + std::to_string(i) + " is out of range";
  return {};
}

namespace {

// Collects vertices and triangles; each triangle is wound so that its face points along the
// normals its corners were given, which keeps every primitive clockwise from outside without
// bookkeeping per shape.
struct Builder {
  std::vector<Vec3> pos, nrm;
  std::vector<Vec2> uv;
  std::vector<std::uint32_t> tri;

  std::uint32_t Add(Vec3 p, Vec3 n, Vec2 t) {
    pos.push_back(p);
    nrm.push_back(n);
    uv.push_back(t);
    return static_cast<std::uint32_t>(pos.size() - 1);
  }
  void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Vec3 f = Cross(pos[b] - pos[a], pos[c] - pos[a]);
    if (f.SqrLength() < 1e-14f) return;  // collapsed at a pole
    // A negative dot product means the face looks against its corner normals, and swapping two
    // corners turns it round. In a default Plane, corners 0, 1, 3 give f = (0, -100, 0) against
    // normals pointing up, so the triangle is stored as 0, 3, 1.
    if (Dot(f, nrm[a] + nrm[b] + nrm[c]) < 0) std::swap(b, c);
    tri.insert(tri.end(), {a, b, c});
  }
  // Corners in order around the quad.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  // Joins row r0 to row r1, both `n` vertices long.
  void Strip(std::uint32_t r0, std::uint32_t r1, int n) {
    // A row of n vertices gives n - 1 quads. Rows that close a circle repeat their first vertex at
    // the end, so no index has to wrap round.
    for (std::uint32_t s = 0; s + 1 < static_cast<std::uint32_t>(n); ++s)
      Quad(r0 + s, r0 + s + 1, r1 + s + 1, r1 + s);
  }
  // Moves the arrays out, so a Builder serves for one mesh.
  std::shared_ptr<Mesh> Make(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    m->SetVertices(std::move(pos));
    m->SetNormals(std::move(nrm));
    m->SetUv(std::move(uv));
    m->SetTriangles(std::move(tri));
    return m;
  }
};

float F(int v) {
  return static_cast<float>(v);
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(Vec3 size) {
  Builder b;
  Vec3 h = size * 0.5f;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vec3 n : normals) {
    // Two axes spanning the face: u across, v up (or forward for the top and bottom).
    Vec3 v = std::fabs(n.y) > 0.5f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Vec3 u = Cross(v, n);
    // With size (2, 4, 6) and n = (1, 0, 0), h is (1, 2, 3) and u is (0, 0, -1), so c = (1, 0, 0),
    // du = (0, 0, -3), dv = (0, 2, 0) and the first corner is (1, -2, 3). Each face adds its own
    // four vertices, which keeps the edges sharp.
    Vec3 c = Scale(n, h);
    Vec3 du = Scale(u, h), dv = Scale(v, h);
    std::uint32_t i0 = b.Add(c - du - dv, n, {0, 0});
    std::uint32_t i1 = b.Add(c + du - dv, n, {1, 0});
    std::uint32_t i2 = b.Add(c + du + dv, n, {1, 1});
    std::uint32_t i3 = b.Add(c - du + dv, n, {0, 1});
    b.Quad(i0, i1, i2, i3);
  }
  return b.Make("Box");
}

// Lays out rings + 1 rows from the top pole down, each of segments + 1 vertices; the defaults give
// 17 x 25 = 425. The last column repeats the first position with u = 1, so the texture does not
// run backwards across the seam. Each pole is a whole row on one point, and Tri drops the
// triangles that collapse there.
std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    float th = kPi * F(r) / F(rings);
    for (int s = 0; s <= segments; ++s) {
      float ph = 2 * kPi * F(s) / F(segments);
      Vec3 n{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
      b.Add(n * radius, n, {F(s) / F(segments), 1 - F(r) / F(rings)});
    }
  }
  auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
    b.Strip(r * row, (r + 1) * row, segments + 1);
  return b.Make("Sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  height = std::max(height, 2 * radius);
  float c = height * 0.5f - radius;  // centres of the two half-spheres
  Builder b;
  int rows = 0;
  for (int half = 0; half < 2; ++half) {
    for (int r = 0; r <= rings; ++r) {
      // The first half sweeps th from 0 to 90 degrees, the second from 90 to 180. The equator row
      // is thus made twice, at heights c and -c, and the strip between those two rows is the
      // straight wall.
      float th = kPi * 0.5f * (F(half) + F(r) / F(rings));
      float cy = half == 0 ? c : -c;
      for (int s = 0; s <= segments; ++s) {
        float ph = 2 * kPi * F(s) / F(segments);
        Vec3 n{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
        Vec3 p = n * radius + Vec3{0, cy, 0};
        // The v coordinate follows height, not the angle: with height 2, p.y = -1 gives 0 and p.y
        // = 1 gives 1.
        b.Add(p, n, {F(s) / F(segments), p.y / height + 0.5f});
      }
      ++rows;
    }
  }
  auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r + 1 < static_cast<std::uint32_t>(rows); ++r)
    b.Strip(r * row, (r + 1) * row, segments + 1);
  return b.Make("Capsule");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Builder b;
  float h = height * 0.5f;
  auto row = static_cast<std::uint32_t>(segments + 1);
  for (int side = 0; side < 2; ++side) {
    float y = side == 0 ? h : -h;
    for (int s = 0; s <= segments; ++s) {
      float ph = 2 * kPi * F(s) / F(segments);
      Vec3 n{std::cos(ph), 0, std::sin(ph)};
      b.Add(Vec3{n.x * radius, y, n.z * radius}, n, {F(s) / F(segments), side == 0 ? 1.0f : 0.0f});
    }
  }
  b.Strip(0, row, segments + 1);
  // The caps need rim vertices of their own, because the wall's normals point sideways and sharing
  // them would shade the edge as if it were round.
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap == 0 ? h : -h;
    Vec3 n{0, cap == 0 ? 1.0f : -1.0f, 0};
    std::uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    std::uint32_t first = 0;
    for (int s = 0; s <= segments; ++s) {
      float ph = 2 * kPi * F(s) / F(segments);
      float x = std::cos(ph), z = std::sin(ph);
      std::uint32_t i = b.Add({x * radius, y, z * radius}, n, {0.5f + x * 0.5f, 0.5f + z * 0.5f});
      if (s == 0) first = i;
    }
    // Both fans run the same way round the rim; Tri turns the top one over to face up.
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
      b.Tri(centre, first + s, first + s + 1);
  }
  return b.Make("Cylinder");
}

// Builds (cells + 1) squared vertices: 2 cells give 9 vertices and 8 triangles.
std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int cells) {
  cells = std::max(cells, 1);
  Builder b;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      float u = F(x) / F(cells), v = F(z) / F(cells);
      b.Add({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vec3::Up(), {u, v});
    }
  auto row = static_cast<std::uint32_t>(cells + 1);
  for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z)
    b.Strip(z * row, (z + 1) * row, cells + 1);
  return b.Make("Plane");
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
  Builder b;
  Vec3 n{0, 0, -1};
  float w = width * 0.5f, h = height * 0.5f;
  std::uint32_t i0 = b.Add({-w, -h, 0}, n, {0, 0});
  std::uint32_t i1 = b.Add({w, -h, 0}, n, {1, 0});
  std::uint32_t i2 = b.Add({w, h, 0}, n, {1, 1});
  std::uint32_t i3 = b.Add({-w, h, 0}, n, {0, 1});
  b.Quad(i0, i1, i2, i3);
  return b.Make("Quad");
}

}  // namespace engine
