// Meshes, their primitives, bounds, and the renderer's materials.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "support/harness.h"

namespace {

using engine::Bounds;
using engine::Mesh;
using engine::Vec3;

// Checks mesh data from the built-in primitives up to the renderer that places it in a world. The
// first tests look at geometry, validation messages, cloning and bounds on bare Mesh and Bounds
// values. The later ones use a test world, where MeshRenderer combines its mesh with the node's
// transform and makes private copies of shared materials. ExpectNear compares vectors component by
// component, so a failure shows which axis is off.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Mesh, PrimitivesAreClosedOutwardFacingAndSized) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    Vec3 size;
  };
  const Case cases[] = {
      {"box", Mesh::Box({2, 1, 3}), {2, 1, 3}},
      {"sphere", Mesh::Sphere(0.5f), {1, 1, 1}},
      {"capsule", Mesh::Capsule(0.5f, 2), {1, 2, 1}},
      {"cylinder", Mesh::Cylinder(0.5f, 2), {1, 2, 1}},
      {"plane", Mesh::Plane(10, 4), {10, 0, 4}},
      {"quad", Mesh::Quad(2, 1), {2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& m = *c.mesh;
    EXPECT_EQ(m.Validate(), "");
    ExpectNear(m.bounds().size(), c.size, 1e-3f);
    ExpectNear(m.bounds().center, Vec3::Zero(), 1e-3f);
    ASSERT_EQ(m.normals().size(), m.vertices().size());
    ASSERT_EQ(m.uv().size(), m.vertices().size());
    ASSERT_FALSE(m.triangles().empty());
    // Front faces wind clockwise seen from outside: with the engine's cross product that is a
    // face normal pointing the same way as the vertex normals.
    const auto& v = m.vertices();
    const auto& n = m.normals();
    const auto& t = m.triangles();
    int inward = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
      // The cross product of two edges gives the face normal, whose sign depends on the order of
      // the three indices.
      Vec3 f = engine::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      // Summing the three vertex normals gives the outward direction even where they differ across
      // a curved surface. A triangle without area has a zero cross product, so it is counted as
      // inward too.
      if (engine::Dot(f, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0);
    for (Vec3 nn : n) EXPECT_NEAR(nn.Length(), 1.0f, 1e-4f);
  }
  // The quad faces a camera that looks along +Z.
  ExpectNear(Mesh::Quad()->normals()[0], {0, 0, -1});
  ExpectNear(Mesh::Plane()->normals()[0], {0, 1, 0});
}

TEST(Mesh, ValidateNamesWhatIsWrong) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*spoil)(Mesh&);
    const char* expected;
  };
  const Case cases[] = {
      {"normals", [](Mesh& m) { m.SetNormals({Vec3::Up()}); }, "normal count"},
      {"uv",
       [](Mesh& m) {
         m.SetUv({{0, 0}});
       },
       "uv count"},
      {"colours", [](Mesh& m) { m.SetColors({engine::Color::Red()}); }, "colour count"},
      {"index range",
       [](Mesh& m) {
         m.SetTriangles({0, 1, 4});
       },
       "index 4 is out of range"},
      {"triangle count",
       [](Mesh& m) {
         m.SetTriangles({0, 1});
       },
       "multiple of 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh quad for each case, since spoil edits the mesh in place and one fault must not hide
    // the next.
    auto m = Mesh::Quad();
    c.spoil(*m);
    EXPECT_NE(m->Validate().find(c.expected), std::string::npos) << m->Validate();
  }
}

TEST(Mesh, CloneIsPrivateAndEditsAreCounted) {
  auto shared = Mesh::Quad();
  auto copy = shared->Clone();
  // Ids differ even though the contents match, so an id identifies one mesh object and not its
  // data.
  EXPECT_NE(copy->id(), shared->id());
  EXPECT_EQ(copy->uv().size(), shared->uv().size());

  std::uint64_t v0 = copy->version();
  std::vector<engine::Vec2> uv = copy->uv();
  // A corner at u = 1 moves to 2 in the copy, while the source must still read 1.
  for (auto& p : uv) p = p * 2.0f;
  copy->SetUv(uv);
  EXPECT_GT(copy->version(), v0);
  EXPECT_FLOAT_EQ(copy->uv()[2].x, 2.0f);
  EXPECT_FLOAT_EQ(shared->uv()[2].x, 1.0f);

  // Moving the vertices moves the bounds; normals come back from the triangles.
  copy->SetVertices({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}});
  ExpectNear(copy->bounds().center, {2, 1, 0});
  // Emptied first, so the normal checked below has to come from RecalculateNormals. The triangles
  // were left alone, and the new corners keep facing -Z.
  copy->SetNormals({});
  copy->RecalculateNormals();
  ExpectNear(copy->normals()[1], {0, 0, -1});
}

TEST(Bounds, GrowAndTransform) {
  // The arguments are centre and size, so the box starts as (0, -1, -1) to (2, 1, 1); the added
  // point then stretches only the x maximum, to 5.
  Bounds b(Vec3{1, 0, 0}, Vec3{2, 2, 2});
  b.Encapsulate(Vec3{5, 0, 0});
  ExpectNear(b.min(), {0, -1, -1});
  ExpectNear(b.max(), {5, 1, 1});
  // A point exactly on the corner counts as inside.
  EXPECT_TRUE(b.Contains({5, 1, 1}));
  EXPECT_FALSE(b.Contains({5.1f, 0, 0}));
  Bounds turned =
      Bounds(Vec3::Zero(), Vec3{2, 1, 1})
          .Transformed(engine::Mat4::TRS({0, 3, 0}, engine::Quat::Euler(0, 90, 0), Vec3::One()));
  ExpectNear(turned.center, {0, 3, 0});
  // A quarter turn about y swaps the x and z extents: (2, 1, 1) becomes (1, 1, 2).
  ExpectNear(turned.size(), {1, 1, 2});
}

// Adds nothing to the world fixture but gives these tests their own suite name.
class Renderer : public support::TestWorld {};

TEST_F(Renderer, WorldBoundsFollowTheNode) {
  auto& parent = world->CreateObject("Table");
  parent.node().SetPosition({10, 0, 0});
  parent.node().SetLocalScale({2, 2, 2});
  auto& o = world->CreateObject("Gun", &parent.node());
  o.node().SetLocalPosition({1, 0, 0});
  o.node().SetLocalEulerAngles({0, 90, 0});
  auto& r = o.AddComponent<engine::MeshRenderer>();
  // No mesh: an empty box where the object is.
  EXPECT_EQ(r.bounds().size(), Vec3::Zero());
  // The parent's scale applies to the child's offset: 10 + 2 * 1 = 12.
  ExpectNear(r.bounds().center, {12, 0, 0});
  r.mesh = Mesh::Box({2, 1, 1});
  ExpectNear(r.bounds().center, {12, 0, 0});
  // The box (2, 1, 1) doubles to (4, 2, 2), and the quarter turn then swaps x and z to give (2, 2,
  // 4).
  ExpectNear(r.bounds().size(), {2, 2, 4});
}

TEST_F(Renderer, UniqueMaterialCopiesTheSharedOneOnce) {
  auto shared = std::make_shared<engine::Material>(engine::Color::Red());
  auto& a = world->CreateObject("A").AddComponent<engine::MeshRenderer>(Mesh::Box(), shared);
  auto& b = world->CreateObject("B").AddComponent<engine::MeshRenderer>(Mesh::Box(), shared);
  engine::Material& mine = a.UniqueMaterial();
  mine.color.a = 0.5f;
  EXPECT_EQ(&a.UniqueMaterial(), &mine);  // the same copy from now on
  EXPECT_EQ(shared->color.a, 1.0f);
  EXPECT_EQ(b.material, shared);
  EXPECT_TRUE(mine.IsBlended());
  // A newly assigned shared material is copied again on the next call.
  a.material = shared;
  EXPECT_NE(&a.UniqueMaterial(), shared.get());
  // Full alpha shows that the new copy was taken from the shared material and not from the earlier
  // half-transparent one.
  EXPECT_EQ(a.UniqueMaterial().color.a, 1.0f);
  // No material at all: a plain white one.
  auto& c = world->CreateObject("C").AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(c.UniqueMaterial().color, engine::Color::White());
}

}  // namespace
