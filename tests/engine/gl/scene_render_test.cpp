// Meshes, lights, cameras and particles drawn through the GL backend.
#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "gl_fixture.h"

namespace {

using engine::Bitmap;
using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Rgba8;
using engine::Vec3;
using gltest::Near;
using gltest::Str;

// Tests place objects in the fixture's world, then Frame() steps once and reads the pixels back.
// The screen is 64x64 unless a test changes it, which makes Centre() pixel (32, 32).
class SceneRender : public gltest::GlTest {
 protected:
  // Boxes are unlit by default, so the material's colour reaches the pixel without any light in
  // the scene. Each box gets a material of its own.
  MeshRenderer& MakeBox(const std::string& name, Vec3 at, Color c, bool unlit = true,
                        Vec3 size = Vec3::One()) {
    auto& o = world->CreateObject(name);
    o.node().SetPosition(at);
    return o.AddComponent<MeshRenderer>(Mesh::Box(size), std::make_shared<Material>(c, unlit));
  }
};

TEST_F(SceneRender, RedBoxInFrontOfTheCamera) {
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Relaunch();
    // The renderer is tied to a world by Attach(), so after Relaunch() SetUp() must run again,
    // before any object is made. It also puts the screen back to 64x64.
    SetUp();
    MakeCamera(ortho);
    MakeBox("Box", {0, 0, 0}, Color::Red());
    Bitmap img = Frame();
    ASSERT_EQ(img.width(), 64);
    ASSERT_EQ(img.height(), 64);
    EXPECT_TRUE(Near(Centre(img), {255, 0, 0, 255})) << Str(Centre(img));
    // With orthographicSize 2 the view is 4 units high, 16 pixels to a unit, so the unit box
    // covers about 16x16 pixels in the middle and leaves the corners blue.
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}})
      EXPECT_TRUE(Near(img.At(x, y), kBackground)) << x << "," << y << " " << Str(img.At(x, y));
  }
}

TEST_F(SceneRender, HiddenRenderersDrawNothing) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture; the box and the camera come
    // in as arguments.
    void (*hide)(MeshRenderer&, engine::Camera&);
  };
  const Case cases[] = {
      {"renderer disabled", [](MeshRenderer& r, engine::Camera&) { r.SetEnabled(false); }},
      {"object inactive",
       [](MeshRenderer& r, engine::Camera&) { r.sceneObject().SetActive(false); }},
      {"layer outside the culling mask",
       [](MeshRenderer& r, engine::Camera& c) {
         r.sceneObject().layer = 5;
         // Clears bit 5 alone, so the camera still draws the other layers.
         c.cullingMask = ~(1u << 5);
       }},
      {"behind the camera",
       [](MeshRenderer& r, engine::Camera&) {
         // The camera stands at z = -5 looking along +Z, so z = -10 is 5 units behind it.
         r.node().SetPosition({0, 0, -10});
       }},
      {"no mesh", [](MeshRenderer& r, engine::Camera&) { r.mesh = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    SetUp();
    engine::Camera& cam = MakeCamera();
    MeshRenderer& box = MakeBox("Box", {0, 0, 0}, Color::Red());
    c.hide(box, cam);
    EXPECT_TRUE(Near(Centre(Frame()), kBackground));
  }
}

TEST_F(SceneRender, NearerSurfaceHidesFartherOneWhateverTheOrder) {
  MakeCamera();
  // The near box is created first: if creation order decided, the far one would paint over it.
  MakeBox("Near", {0, 0, -1}, Color::Green(), true, {0.5f, 0.5f, 0.5f});
  // From the camera, the near box's front face is 3.75 away and reaches 0.25 sideways, a slope of
  // about 0.07. The far one's is 5.75 away and reaches 1.5, about 0.26. A pixel between these
  // slopes shows red.
  MakeBox("Far", {0, 0, 1}, Color::Red(), true, {3, 3, 0.5f});
  Bitmap img = Frame();
  EXPECT_TRUE(Near(Centre(img), {0, 255, 0, 255})) << Str(Centre(img));
  // Beside the small near box the large far one shows.
  EXPECT_TRUE(Near(img.At(32 + 10, 32), {255, 0, 0, 255})) << Str(img.At(42, 32));
}

TEST_F(SceneRender, DirectionalLightAndAmbientShadeLitSurfaces) {
  MakeCamera();
  MeshRenderer& box = MakeBox("Box", {0, 0, 0}, Color::White(), /*unlit=*/false);
  auto& rs = world->Service<engine::RenderSystem>();
  rs.settings.ambientLight = {0.2f, 0.2f, 0.2f, 1};
  Rgba8 ambientOnly = Centre(Frame());
  // White times 0.2 ambient gives 0.2, or 51 of 255, in each channel.
  EXPECT_TRUE(Near(ambientOnly, Rgba8::From({0.2f, 0.2f, 0.2f, 1}), 3)) << Str(ambientOnly);

  // A light shining along +Z hits the face towards the camera (-Z) head on.
  auto& sun = world->CreateObject("Sun");
  auto& light = sun.AddComponent<engine::Light>();
  light.color = {1, 0.5f, 0.5f, 1};
  light.intensity = 0.5f;
  Rgba8 lit = Centre(Frame());
  // Ambient plus colour times intensity: red is 0.2 + 1 x 0.5 = 0.7, green and blue are 0.2 + 0.5
  // x 0.5 = 0.45.
  EXPECT_TRUE(Near(lit, Rgba8::From({0.7f, 0.45f, 0.45f, 1}), 3)) << Str(lit);

  // Turned away, the face keeps the ambient light only.
  sun.node().SetEulerAngles({0, 180, 0});
  // Light from behind must count as zero, not as a negative amount, or the face would fall below
  // the ambient level.
  EXPECT_TRUE(Near(Centre(Frame()), ambientOnly, 3));

  // Unlit surfaces ignore both; emission adds on top of lighting.
  box.UniqueMaterial().unlit = true;
  box.UniqueMaterial().color = {0.5f, 0.5f, 0.5f, 1};
  EXPECT_TRUE(Near(Centre(Frame()), Rgba8::From({0.5f, 0.5f, 0.5f, 1}), 3));
  // The material is still unlit, so only red changes: 0.5 + 0.25 = 0.75.
  box.UniqueMaterial().emission = {0.25f, 0, 0, 1};
  EXPECT_TRUE(Near(Centre(Frame()), Rgba8::From({0.75f, 0.5f, 0.5f, 1}), 3));
}

TEST_F(SceneRender, VertexColoursTimesMaterialColourAndTextureOrientation) {
  MakeCamera(/*orthographic=*/true);
  // A quad filling the view: vertex colours red at the bottom, green at the top, tinted by the
  // material's half grey.
  auto& o = world->CreateObject("Quad");
  auto mesh = Mesh::Quad(4, 4);
  // One colour per vertex: the first two belong to the bottom edge, the last two to the top.
  mesh->SetColors({Color::Red(), Color::Red(), Color::Green(), Color::Green()});
  auto& r =
      o.AddComponent<MeshRenderer>(mesh, std::make_shared<Material>(Color(0.5f, 0.5f, 0.5f), true));
  Bitmap img = Frame();
  EXPECT_GT(img.At(32, 3).g, 100);  // image rows count from the top of the screen
  EXPECT_LT(img.At(32, 3).r, 30);
  // Row 60 is about 94.5% of the way down, so red is near 0.945 x 0.5 x 255 = 120 and green near
  // 7. Row 3 mirrors this with the channels swapped.
  EXPECT_GT(img.At(32, 60).r, 100);
  EXPECT_LT(img.At(32, 60).r, 135);  // halved
  EXPECT_LT(img.At(32, 60).g, 30);

  // A texture whose top row is yellow and bottom row cyan shows the same way up.
  mesh->SetColors({});
  Bitmap pic(1, 2);
  pic.Set(0, 0, {255, 255, 0, 255});
  pic.Set(0, 1, {0, 255, 255, 255});
  auto tex = std::make_shared<engine::Texture>(pic);
  // Point filtering keeps the two texels unmixed, so each half of the quad has a pure colour to
  // compare.
  tex->SetFilter(engine::TextureFilter::Point);
  // The half grey tint would darken the texture, so it goes back to white first.
  r.UniqueMaterial().color = Color::White();
  r.UniqueMaterial().mainTexture = tex;
  img = Frame();
  EXPECT_TRUE(Near(img.At(32, 8), {255, 255, 0, 255})) << Str(img.At(32, 8));
  EXPECT_TRUE(Near(img.At(32, 56), {0, 255, 255, 255})) << Str(img.At(32, 56));
}

TEST_F(SceneRender, MirroredAndRotatedObjectsStillShowTheirOuterFaces) {
  MakeCamera();
  MeshRenderer& box = MakeBox("Box", {0, 0, 0}, Color::Red());
  // Mirroring one axis reverses the winding of the triangles on screen, which is what tells outer
  // faces from inner ones.
  box.node().SetLocalScale({-1, 1, 1});
  EXPECT_TRUE(Near(Centre(Frame()), {255, 0, 0, 255}));
  // The scale is restored first, so the rotation is tested without the mirroring.
  box.node().SetLocalScale({1, 1, 1});
  box.node().SetEulerAngles({30, 45, 10});
  EXPECT_TRUE(Near(Centre(Frame()), {255, 0, 0, 255}));
}

TEST_F(SceneRender, BlendedSurfaceMixesWithWhatIsBehind) {
  MakeCamera();
  MakeBox("Back", {0, 0, 2}, Color::Red(), true, {3, 3, 0.5f});
  MakeBox("Glass", {0, 0, 0}, Color(0, 1, 0, 0.5f), true);
  Rgba8 c = Centre(Frame());
  // Half green over red: 0.5 x 255 = 128 in both channels. Near() does not compare alpha.
  EXPECT_TRUE(Near(c, {128, 128, 0, 255}, 4)) << Str(c);
}

TEST_F(SceneRender, ParticlesDrawAsSpotsFacingTheCamera) {
  MakeCamera();
  auto& o = world->CreateObject("Smoke");
  auto& ps = o.AddComponent<engine::ParticleSystem>();
  // With this off and a rate of 0, no particle exists until Emit(1), so the first frame shows only
  // background.
  ps.main.playOnAwake = false;
  ps.shape.shape = engine::ParticleShape::Point;
  // No speed and a point shape keep the particle at the object's origin, in the middle of the
  // picture, and the 10 s lifetime keeps it there for the next frame.
  ps.main.startSpeed = 0;
  ps.main.startSize = 1.5f;
  ps.main.startLifetime = 10;
  ps.main.startColor = Color::Green();
  ps.emission.rateOverTime = 0;
  EXPECT_TRUE(Near(Centre(Frame()), kBackground));
  ps.Emit(1);
  Bitmap img = Frame();
  EXPECT_TRUE(Near(Centre(img), {0, 255, 0, 255})) << Str(Centre(img));
  EXPECT_TRUE(Near(img.At(2, 2), kBackground));
}

TEST_F(SceneRender, FrameFollowsTheScreenSizeAndCachesDropUnusedMeshes) {
  MakeCamera();
  MeshRenderer& box = MakeBox("Box", {0, 0, 0}, Color::White());
  // The renderer was attached at 64x64; the next frame has to pick up the new size by itself.
  SetScreen(180, 320);
  Bitmap img = Frame();
  EXPECT_EQ(img.width(), 180);
  EXPECT_EQ(img.height(), 320);
  EXPECT_EQ(renderer->backend().cachedMeshes(), 1u);
  // A mesh edited every frame is uploaded again, not cached twice.
  box.mesh = box.mesh->Clone();
  // The colours need one entry per vertex. The material is white, so green vertices come out pure
  // green.
  box.mesh->SetColors(
      std::vector<Color>(static_cast<std::size_t>(box.mesh->vertexCount()), Color::Green()));
  EXPECT_TRUE(Near(Centre(Frame()), {0, 255, 0, 255}));
  box.sceneObject().SetActive(false);
  // An inactive box is not drawn, so its mesh goes unused for 400 frames, long enough for the
  // cache to let it go.
  Step(400);
  EXPECT_EQ(renderer->backend().cachedMeshes(), 0u);
}

}  // namespace
