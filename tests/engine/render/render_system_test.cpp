// What the render system hands to a backend each frame (a recording backend stands in).
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/particle_system.h"
#include "engine/core/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/harness.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Vec3;

// Keeps what the render system passes in, frame by frame, so that a test can step the world and
// then read a whole frame back. The spans are copied into vectors because a span does not own the
// data it points to.
struct Recorder : engine::RenderBackend {
  // One entry per DrawMeshes call; the particles are filled in afterwards by DrawParticles.
  struct Camera {
    engine::CameraView view;
    engine::Lighting lighting;
    std::vector<engine::MeshDraw> meshes;
    std::vector<engine::ParticleQuad> particles;
  };
  struct Frame {
    int width = 0, height = 0;
    Color clear;
    std::vector<Camera> cameras;
    std::vector<engine::UiVertex> ui;
    // Each batch names a run of vertices in ui through firstVertex and vertexCount.
    std::vector<engine::UiBatch> batches;
    bool ended = false;
  };
  std::vector<Frame> frames;

  // The braces follow the member order of Frame, so a member added there needs its value at the
  // same place here.
  bool BeginFrame(int w, int h, Color clear) override {
    frames.push_back({w, h, clear, {}, {}, {}, false});
    return true;
  }
  // Opens the camera's entry. The tests count on this call coming for a camera with no meshes too:
  // they read cameras.at(0) and expect its mesh list to be empty.
  void DrawMeshes(const engine::CameraView& v, const engine::Lighting& l,
                  std::span<const engine::MeshDraw> m) override {
    frames.back().cameras.push_back({v, l, {m.begin(), m.end()}, {}});
  }
  // Belongs to the camera entry opened last, so DrawMeshes must have been called first in this
  // frame: back() on an empty vector is undefined. A second call for the same camera would replace
  // the first one's particles.
  void DrawParticles(const engine::CameraView&, std::span<const engine::ParticleQuad> p) override {
    frames.back().cameras.back().particles.assign(p.begin(), p.end());
  }
  // Holds one UI list per frame; a second call within the frame would overwrite the first.
  void DrawUi(std::span<const engine::UiVertex> v, std::span<const engine::UiBatch> b) override {
    frames.back().ui.assign(v.begin(), v.end());
    frames.back().batches.assign(b.begin(), b.end());
  }
  void EndFrame() override { frames.back().ended = true; }
  // Nothing is rasterised here, so there are no pixels to give back.
  bool ReadPixels(engine::Bitmap&) override { return false; }
  // Needs at least one recorded frame. The reference lasts only until the next BeginFrame, whose
  // push_back may move the frames; a test that compares two frames copies the earlier one.
  const Frame& last() const { return frames.back(); }
};

class RenderSystemTest : public support::TestWorld {
 protected:
  // The sizes below build on this screen: 90 x 160 is half of it, and a canvas made for 360 x 640
  // is scaled by 0.5 on it.
  RenderSystemTest() {
    world->screen().width = 180;
    world->screen().height = 320;
  }
  engine::RenderSystem& rs() { return world->Service<engine::RenderSystem>(); }
  // The test shares ownership of the recorder, so its frames can still be read after the render
  // system has let go of it.
  std::shared_ptr<Recorder> Attach() {
    auto r = std::make_shared<Recorder>();
    rs().SetBackend(r);
    return r;
  }
  // At z -10 the camera has the boxes, placed at z 0 and beyond, in front of it, and a larger z
  // means farther away.
  engine::Camera& MakeCamera(const std::string& name, float depth, Color bg) {
    auto& cam = world->CreateObject(name).AddComponent<engine::Camera>();
    cam.depth = depth;
    cam.backgroundColor = bg;
    cam.node().SetPosition({0, 0, -10});
    return cam;
  }
  // Boxes share the mesh name "Box", so the tests tell them apart by a different whole z for each.
  MeshRenderer& MakeBox(const std::string& name, Vec3 at, Color c = Color::White()) {
    auto& o = world->CreateObject(name);
    o.node().SetPosition(at);
    return o.AddComponent<MeshRenderer>(Mesh::Box(), std::make_shared<Material>(c));
  }
  // Gives each draw as mesh name and world z, such as "Box@2". Element 14 of the model matrix is
  // the z translation; the cast drops any fraction, so objects must stand at whole z values.
  static std::vector<std::string> Names(const Recorder::Camera& c) {
    std::vector<std::string> out;
    for (auto& d : c.meshes) out.push_back(d.mesh->name + "@" + std::to_string(int(d.model.m[14])));
    return out;
  }
};

// With no backend attached a step does not count as a rendered frame, and after detaching the old
// backend gets no more calls.
TEST_F(RenderSystemTest, WithoutABackendNothingIsDrawn) {
  MakeCamera("Cam", 0, Color::Red());
  MakeBox("Box", {0, 0, 0});
  // A camera and a visible box exist already, so the count of 0 comes from the missing backend and
  // not from an empty scene.
  Step(3);
  EXPECT_EQ(rs().framesRendered(), 0);
  auto rec = Attach();
  Step();
  EXPECT_EQ(rs().framesRendered(), 1);
  rs().SetBackend(nullptr);
  Step();
  EXPECT_EQ(rec->frames.size(), 1u);
}

TEST_F(RenderSystemTest, CamerasInDepthOrderEachWithItsVisibleMeshes) {
  auto rec = Attach();
  // Made before the main camera but with a greater depth, so it comes second only if the cameras
  // are sorted by depth (-1 before 5).
  engine::Camera& overlay = MakeCamera("Overlay", 5, Color::Green());
  // Only bit 3 is set, so this camera sees layer 3 alone, which holds just box B.
  overlay.cullingMask = 1u << 3;
  MakeCamera("Main", -1, Color::Blue());
  MakeBox("A", {0, 0, 1});
  MakeBox("B", {0, 0, 2}).sceneObject().layer = 3;
  // Two separate ways to leave the picture: the component is switched off here, the whole object
  // on the next line.
  MakeBox("Off", {0, 0, 3}).SetEnabled(false);
  MakeBox("Hidden", {0, 0, 4}).sceneObject().SetActive(false);
  auto& parent = world->CreateObject("Parent");
  parent.node().SetPosition({0, 0, 5});
  auto& child = world->CreateObject("Child", &parent.node());
  // World z is 5 + 1 = 6, hence "Sphere@6" below: the model matrix has to include the parent.
  child.node().SetLocalPosition({0, 0, 1});
  child.AddComponent<MeshRenderer>(Mesh::Sphere(), nullptr);  // no material: default white
  Step();

  const auto& f = rec->last();
  EXPECT_EQ(f.width, 180);
  EXPECT_EQ(f.height, 320);
  // The frame is cleared with the colour of the camera drawn first, the one with the lowest depth.
  EXPECT_EQ(f.clear, Color::Blue());
  EXPECT_TRUE(f.ended);
  ASSERT_EQ(f.cameras.size(), 2u);
  EXPECT_TRUE(f.cameras[0].view.clearColor);
  // A second colour clear would wipe out what the main camera has drawn.
  EXPECT_FALSE(f.cameras[1].view.clearColor);
  EXPECT_EQ(Names(f.cameras[0]), (std::vector<std::string>{"Box@1", "Box@2", "Sphere@6"}));
  EXPECT_EQ(Names(f.cameras[1]), (std::vector<std::string>{"Box@2"}));
  EXPECT_EQ(f.cameras[0].meshes[2].material->color, Color::White());
  EXPECT_FLOAT_EQ(f.cameras[0].view.position.z, -10);
}

// The list of renderers follows switching on and off, re-enabling and destroying, in any
// mix (a level's table adds and removes hundreds at a time): each enabled renderer is drawn
// once, in the order it was last enabled.
TEST_F(RenderSystemTest, RenderersSwitchedOnAndOffAreDrawnOnceInTheOrderEnabled) {
  auto rec = Attach();
  MakeCamera("Main", 0, Color::Blue());
  std::vector<MeshRenderer*> boxes;
  // boxes[i] stands at z = i + 1, so boxes[0] is "Box@1" in the lists below.
  for (int z = 1; z <= 6; ++z) boxes.push_back(&MakeBox("Box", {0, 0, float(z)}));
  Step();
  EXPECT_EQ(Names(rec->last().cameras[0]),
            (std::vector<std::string>{"Box@1", "Box@2", "Box@3", "Box@4", "Box@5", "Box@6"}));
  boxes[1]->SetEnabled(false);
  boxes[3]->sceneObject().SetActive(false);
  boxes[0]->SetEnabled(false);
  boxes[0]->SetEnabled(true);  // off and on again within a frame: now the last
  // From here on boxes[4] points to a destroyed renderer and must not be used again.
  world->Destroy(boxes[4]->sceneObject());
  // Boxes 2 and 4 are off and 5 is gone; 1 was enabled again and moved behind 6, which leaves 3,
  // 6, 1.
  Step();
  EXPECT_EQ(Names(rec->last().cameras[0]),
            (std::vector<std::string>{"Box@3", "Box@6", "Box@1"}));
  boxes[3]->sceneObject().SetActive(true);
  boxes[1]->SetEnabled(true);
  boxes[1]->SetEnabled(true);  // already on: changes nothing
  // The list goes from 3, 6, 1 to 3, 6, 1, 4, 2 by the lines above. Switching box 6 moves it to
  // the end, 3, 1, 4, 2, 6, and it must stand there once, not twenty times.
  for (int k = 0; k < 20; ++k) {  // many switches between two draws
    boxes[5]->SetEnabled(false);
    boxes[5]->SetEnabled(true);
  }
  MakeBox("Box", {0, 0, 7});
  Step();
  EXPECT_EQ(Names(rec->last().cameras[0]),
            (std::vector<std::string>{"Box@3", "Box@1", "Box@4", "Box@2", "Box@6", "Box@7"}));
}

// The order of creation is 1, 9, 5, 3. The opaque boxes 9 and 3 move to the front in that order,
// then the glass at 5 (15 from the camera) comes before the glass at 1 (11 away), so that the
// nearer one blends over the farther.
TEST_F(RenderSystemTest, BlendedMeshesComeAfterOpaqueOnesFarToNear) {
  auto rec = Attach();
  MakeCamera("Main", 0, Color::Black());
  // An alpha of 0.5 is what puts this box among the blended meshes.
  MakeBox("Near glass", {0, 0, 1}, {1, 1, 1, 0.5f});
  MakeBox("Wall", {0, 0, 9});
  MakeBox("Far glass", {0, 0, 5}, {1, 1, 1, 0.5f});
  MeshRenderer& mirrored = MakeBox("Mirrored", {0, 0, 3});
  // A negative scale on one axis reverses the winding of the triangles, which a backend has to
  // know about when it culls back faces.
  mirrored.node().SetLocalScale({-1, 1, 1});
  Step();
  const auto& c = rec->last().cameras.at(0);
  EXPECT_EQ(Names(c), (std::vector<std::string>{"Box@9", "Box@3", "Box@5", "Box@1"}));
  EXPECT_FALSE(c.meshes[0].mirrored);
  EXPECT_TRUE(c.meshes[1].mirrored);
}

TEST_F(RenderSystemTest, BrokenMeshIsSkippedWithOneWarning) {
  auto rec = Attach();
  MakeCamera("Main", 0, Color::Black());
  MeshRenderer& r = MakeBox("Crate", {0, 0, 0});
  // Index 99 lies past the last vertex of the box, so the mesh cannot be drawn.
  r.mesh->SetTriangles({0, 1, 99});
  // Three frames meet the same broken mesh, yet only one warning may be logged.
  Step(3);
  EXPECT_TRUE(rec->last().cameras.at(0).meshes.empty());
  int warnings = 0;
  for (auto& l : logs->lines())
    if (l.level == engine::LogLevel::Warning &&
        l.text.find("MeshRenderer on 'Crate'") != std::string::npos &&
        l.text.find("out of range") != std::string::npos)
      ++warnings;
  EXPECT_EQ(warnings, 1);
  // Mesh::Box() has to give a new mesh here, not the one changed above, or the renderer would
  // still be skipped.
  r.mesh = Mesh::Box();
  Step();
  EXPECT_EQ(rec->last().cameras.at(0).meshes.size(), 1u);
}

TEST_F(RenderSystemTest, LightingTakesTheStrongestSunAndUpToFourPointLights) {
  auto rec = Attach();
  MakeCamera("Main", 0, Color::Black());
  rs().settings.ambientLight = {0.1f, 0.2f, 0.3f, 1};
  // The explicit auto& return matters: with plain deduction the lambda would return a copy, and
  // changes would miss the light in the world.
  auto addLight = [&](const char* name, engine::Light::Type type, float intensity) -> auto& {
    auto& l = world->CreateObject(name).AddComponent<engine::Light>();
    l.type = type;
    l.intensity = intensity;
    return l;
  };
  addLight("Weak sun", engine::Light::Type::Directional, 0.5f);
  auto& sun = addLight("Sun", engine::Light::Type::Directional, 2);
  // A pitch of 90 degrees turns the forward axis from +z to -y, hence the direction check below.
  sun.node().SetEulerAngles({90, 0, 0});  // shining straight down
  sun.color = {1, 0.5f, 0.25f, 1};
  // The strongest of the three suns, but switched off, so the one with intensity 2 has to win.
  addLight("Off sun", engine::Light::Type::Directional, 9).SetEnabled(false);
  // Six lamps are more than kMaxPointLights, so the list must stop at that limit.
  for (int i = 0; i < 6; ++i) addLight("Lamp", engine::Light::Type::Point, 1).range = 3;
  Step();
  const engine::Lighting& l = rec->last().cameras.at(0).lighting;
  EXPECT_EQ(l.ambient, Color(0.1f, 0.2f, 0.3f, 1));
  ASSERT_TRUE(l.hasDirectional);
  EXPECT_NEAR(l.direction.y, -1, 1e-4f);
  // The colour arrives already multiplied by the intensity: 1 * 2 = 2 for red and 0.5 * 2 = 1 for
  // green.
  EXPECT_FLOAT_EQ(l.directional.r, 2);
  EXPECT_FLOAT_EQ(l.directional.g, 1);
  EXPECT_EQ(l.pointCount, engine::Lighting::kMaxPointLights);
  EXPECT_FLOAT_EQ(l.points[0].range, 3);
}

TEST_F(RenderSystemTest, ParticlesInWorldSpaceFarToNear) {
  auto rec = Attach();
  MakeCamera("Main", 0, Color::Black());
  auto& o = world->CreateObject("Sparks");
  o.node().SetPosition({1, 2, 3});
  auto& ps = o.AddComponent<engine::ParticleSystem>();
  // With no automatic start and an emission rate of 0, the two particles of Emit(2) are the only
  // ones.
  ps.main.playOnAwake = false;
  // Without speed, and emitted from a single point, the particles stay at the object's position,
  // so their world position is known exactly.
  ps.main.startSpeed = 0;
  ps.main.startSize = 0.5f;
  ps.shape.shape = engine::ParticleShape::Point;
  ps.emission.rateOverTime = 0;
  ps.Emit(2);
  Step();
  const auto& parts = rec->last().cameras.at(0).particles;
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_NEAR(parts[0].position.x, 1, 1e-4f);
  EXPECT_NEAR(parts[0].position.z, 3, 1e-4f);
  EXPECT_FLOAT_EQ(parts[0].size, 0.5f);
}

TEST_F(RenderSystemTest, UiImagesAndTextsBecomeTexturedTriangles) {
  auto rec = Attach();
  auto& canvasObj = world->CreateObject("Canvas");
  auto& canvas = canvasObj.AddComponent<engine::Canvas>();
  // With anchors and pivot at the lower left corner, x and y are the rectangle's lower left corner
  // in screen pixels. The label at (10, 200) with size 160 x 60 thus covers x 10 to 170 and y 200
  // to 260.
  auto rect = [&](const char* name, float x, float y, float w, float h) -> auto& {
    auto& rt = engine::CreateRect(*world, name, &canvas.node());
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({w, h});
    rt.SetAnchoredPosition({x, y});
    return rt;
  };
  auto tex = engine::Texture::Solid(Color::Red());
  rs().RegisterTexture("ui/bill", tex);
  rect("Bill", 0, 0, 50, 50).sceneObject().AddComponent<engine::Image>().SetTexture("ui/bill");
  rect("Bill 2", 50, 0, 50, 50).sceneObject().AddComponent<engine::Image>().SetTexture("ui/bill");
  rect("Missing", 0, 50, 50, 50).sceneObject().AddComponent<engine::Image>().SetTexture("nope");
  auto& label = rect("Label", 10, 200, 160, 60).sceneObject().AddComponent<engine::Text>();
  label.SetText("WIN");
  label.SetFontSize(30);
  label.SetColor(Color::Yellow());
  // Two frames look up the unknown name, but its warning may appear only once.
  Step(2);

  const auto& f = rec->last();
  ASSERT_EQ(f.batches.size(), 3u);  // the two bills share one batch
  EXPECT_EQ(f.batches[0].texture, tex.get());
  // Two images of two triangles each: 2 * 6 = 12 vertices.
  EXPECT_EQ(f.batches[0].vertexCount, 12u);
  EXPECT_EQ(f.batches[1].texture, nullptr);  // unknown name: plain colour
  auto font = rs().FindFont("");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(f.batches[2].texture, font->atlas().get());
  EXPECT_EQ(f.batches[2].vertexCount, 3u * 6u);  // three glyphs
  // The label's batch is the last one, so its vertices run to the end of the list. The bounds
  // allow one pixel above and below the box.
  for (std::size_t i = f.batches[2].firstVertex; i < f.ui.size(); ++i) {
    const auto& v = f.ui[i];
    EXPECT_GE(v.position.x, 10);
    EXPECT_LE(v.position.x, 170);
    EXPECT_GE(v.position.y, 200 - 1);
    EXPECT_LE(v.position.y, 260 + 1);
    EXPECT_EQ(v.color, Color::Yellow());
  }
  int warnings = 0;
  for (auto& l : logs->lines())
    if (l.text.find("'nope'") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);

  // A rotated text turns with its rectangle.
  label.node().SetLocalEulerAngles({0, 0, 90});
  Step();
  // Read again after the step, because the recorder has added a frame and f may no longer refer to
  // a live one.
  const auto& g = rec->last();
  // Starting values beyond any real position, so the first vertex replaces all four.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (std::size_t i = g.batches[2].firstVertex; i < g.ui.size(); ++i) {
    minX = std::min(minX, g.ui[i].position.x);
    maxX = std::max(maxX, g.ui[i].position.x);
    minY = std::min(minY, g.ui[i].position.y);
    maxY = std::max(maxY, g.ui[i].position.y);
  }
  EXPECT_GT(maxY - minY, maxX - minX);  // the word now runs upwards
}

// A text's glyphs are kept from frame to frame while it shows the same thing; after each change
// the kept text must draw exactly as a twin made that frame with the same settings, which no
// earlier frame laid out.
TEST_F(RenderSystemTest, AKeptTextDrawsAsAFreshOneAfterEveryChange) {
  auto rec = Attach();
  auto& canvasObj = world->CreateObject("Canvas");
  canvasObj.AddComponent<engine::Canvas>();
  // Both texts must start from the same settings and place; only then can their vertices be
  // compared one by one.
  auto makeLabel = [&](const char* name) -> engine::Text& {
    auto& rt = engine::CreateRect(*world, name, &canvasObj.node());
    rt.SetSizeDelta({150, 80});
    auto& text = rt.sceneObject().AddComponent<engine::Text>();
    text.SetText("GO WEST");
    text.SetFontSize(30);
    return text;
  };
  engine::Text& kept = makeLabel("Kept");
  // Lets the kept text be laid out and drawn before the first change, so there is something to
  // keep.
  Step(2);
  struct Change {
    const char* what;
    std::function<void(engine::Text&)> apply;
  };
  const Change changes[] = {
      {"nothing", [](engine::Text&) {}},
      {"the string", [](engine::Text& t) { t.SetText("GOLD RUSH AHEAD"); }},
      {"the size", [](engine::Text& t) { t.SetFontSize(44); }},
      {"the box",
       [](engine::Text& t) {
         // This change is made on the rectangle and not through a setter of the text, and the text
         // has to notice it all the same.
         t.rectTransform().SetSizeDelta({90, 120});
       }},
      {"the alignment", [](engine::Text& t) { t.SetAlignment(engine::TextAlignment::Center); }},
      {"the wrapping", [](engine::Text& t) { t.SetWordWrap(false); }},
  };
  // The kept text carries every change so far, so each new twin replays the whole list: in the
  // third round that is nothing, the string and the size.
  std::vector<std::function<void(engine::Text&)>> applied;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply(kept);
    applied.push_back(c.apply);
    engine::Text& twin = makeLabel("Twin");
    for (const auto& a : applied) a(twin);
    Step();
    const std::vector<engine::UiVertex>& ui = rec->last().ui;
    ASSERT_FALSE(ui.empty());
    ASSERT_EQ(ui.size() % 2, 0u);
    // Both texts show the same string, and the kept one was made first, so its vertices fill the
    // first half and the twin's the second.
    const std::size_t half = ui.size() / 2;
    for (std::size_t i = 0; i < half; ++i) {
      EXPECT_EQ(ui[i].position, ui[half + i].position) << i;
      EXPECT_EQ(ui[i].uv, ui[half + i].uv) << i;
    }
    // Without this the next round would draw three texts, and the halves would no longer match up.
    world->Destroy(twin.sceneObject());
    Step();
  }
}

// A shadow is one copy of the glyphs under the text, an outline eight round it; both in the
// effect's colour at the text's own alpha, at the effect's distance times the canvas's scale.
TEST_F(RenderSystemTest, TextShadowsAndOutlinesAreCopiesDrawnUnderTheGlyphs) {
  auto rec = Attach();
  auto& canvasObj = world->CreateObject("Canvas");
  canvasObj.AddComponent<engine::Canvas>();
  // 180 / 360 and 320 / 640 both give 0.5, so one canvas unit is half a pixel.
  canvasObj.AddComponent<engine::CanvasScaler>().referenceResolution = {360, 640};  // scale 0.5
  auto& rt = engine::CreateRect(*world, "Prompt", &canvasObj.node());
  rt.SetSizeDelta({300, 80});
  auto& label = rt.sceneObject().AddComponent<engine::Text>();
  label.SetText("GO");
  label.SetFontSize(60);
  label.SetColor({1, 1, 0, 0.5f});
  const Color dark{0, 0, 0, 0.8f};

  struct Glyphs {
    std::vector<engine::Vec2> corners;  // the first vertex of each glyph, in drawing order
    std::vector<Color> colours;
  };
  auto draw = [&]() {
    Step();
    const auto& f = rec->last();
    Glyphs g;
    // A glyph is two triangles, six vertices, so a step of 6 lands on the first vertex of each.
    for (std::size_t i = 0; i < f.ui.size(); i += 6) {
      g.corners.push_back(f.ui[i].position.xy());
      g.colours.push_back(f.ui[i].color);
    }
    return g;
  };
  const Glyphs plain = draw();
  ASSERT_EQ(plain.corners.size(), 2u);

  // At scale 0.5 the distance (4, -6) becomes 2 pixels right and 3 down, and the alpha becomes 0.8
  // * 0.5 = 0.4.
  label.SetEffect({engine::TextEffect::Style::Shadow, dark, {4, -6}});
  const Glyphs shadow = draw();
  ASSERT_EQ(shadow.corners.size(), 4u);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(shadow.colours[k], (Color{0, 0, 0, 0.4f}));
    EXPECT_NEAR(shadow.corners[k].x, plain.corners[k].x + 2, 1e-3f);
    EXPECT_NEAR(shadow.corners[k].y, plain.corners[k].y - 3, 1e-3f);
    // The text itself comes last, unmoved, over its shadow.
    EXPECT_EQ(shadow.corners[2 + k], plain.corners[k]);
    EXPECT_EQ(shadow.colours[2 + k], label.color());
  }

  label.SetEffect({engine::TextEffect::Style::Outline, dark, {4, 4}});
  const Glyphs outline = draw();
  // Eight outline copies and the text itself, two glyphs each.
  ASSERT_EQ(outline.corners.size(), 9u * 2u);
  float left = 0, right = 0, down = 0, up = 0;
  // Each copy is a whole word, so the even entries from 0 to 14 are the first letter of the eight
  // copies. Their offsets from the plain letter must reach 4 * 0.5 = 2 pixels on every side.
  for (std::size_t k = 0; k < 16; k += 2) {
    EXPECT_EQ(outline.colours[k], (Color{0, 0, 0, 0.4f}));
    const engine::Vec2 d = outline.corners[k] - plain.corners[0];
    left = std::min(left, d.x), right = std::max(right, d.x);
    down = std::min(down, d.y), up = std::max(up, d.y);
  }
  EXPECT_NEAR(left, -2, 1e-3f);
  EXPECT_NEAR(right, 2, 1e-3f);
  EXPECT_NEAR(down, -2, 1e-3f);
  EXPECT_NEAR(up, 2, 1e-3f);
  // Entry 16 follows 8 * 2 outline glyphs, so it is the text's own first letter.
  EXPECT_EQ(outline.corners[16], plain.corners[0]);

  // A hidden text draws no effect either.
  label.SetAlpha(0);
  const Glyphs faded = draw();
  // Holds both when no glyphs are drawn and when they are drawn with alpha 0.
  for (const Color& c : faded.colours) EXPECT_EQ(c.a, 0);
}

// A frame without a camera is still begun and ended, so the screen is cleared rather than left as
// it was.
TEST_F(RenderSystemTest, NoCameraClearsWithTheSettingsColour) {
  auto rec = Attach();
  rs().settings.clearColor = Color::Green();
  Step();
  EXPECT_EQ(rec->last().clear, Color::Green());
  EXPECT_TRUE(rec->last().cameras.empty());
  EXPECT_TRUE(rec->last().ended);
}

}  // namespace

// A smaller drawing buffer gets the screen's picture scaled down: the frame is drawn at the
// target's size, the UI laid out in screen pixels shrinks with it, the camera's view stays.
TEST_F(RenderSystemTest, ATargetSizeDrawsTheScreensPictureScaled) {
  auto rec = Attach();
  MakeCamera("Cam", 0, Color::Black());
  auto& canvas = world->CreateObject("Canvas").AddComponent<engine::Canvas>();
  auto& rt = engine::CreateRect(*world, "Panel", &canvas.node());
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetPivot({0, 0});
  rt.SetSizeDelta({100, 200});
  rt.sceneObject().AddComponent<engine::Image>();
  // The panel's lower left corner is at the origin, so the greatest x and y are its drawn width
  // and height.
  auto extent = [](const Recorder::Frame& f) {
    float maxX = 0, maxY = 0;
    for (auto& v : f.ui) {
      maxX = std::max(maxX, v.position.x);
      maxY = std::max(maxY, v.position.y);
    }
    return std::pair{maxX, maxY};
  };
  Step();
  // A copy, since later steps add frames and could move this one in memory.
  const Recorder::Frame full = rec->last();
  // Half the screen in both directions, so the 100 x 200 panel must come out as 50 x 100.
  rs().SetTargetSize(90, 160);
  Step();
  const Recorder::Frame half = rec->last();
  EXPECT_EQ(std::pair(half.width, half.height), std::pair(90, 160));
  EXPECT_EQ(extent(full), std::pair(100.0f, 200.0f));
  EXPECT_EQ(extent(half), std::pair(50.0f, 100.0f));
  ASSERT_EQ(half.cameras.size(), 1u);
  const float* a = half.cameras[0].view.projection.m;
  EXPECT_TRUE(std::equal(a, a + 16, full.cameras[0].view.projection.m));
  // A size of 0 x 0 goes back to drawing at the screen's own size.
  rs().SetTargetSize(0, 0);
  Step();
  EXPECT_EQ(std::pair(rec->last().width, rec->last().height), std::pair(180, 320));
}
