// The UI drawn through the GL backend: filled images, textures, texts; and PNG frames.
#include <gtest/gtest.h>

#include "engine/backends/gl/png_file.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gl_fixture.h"

namespace {

using engine::Bitmap;
using engine::Color;
using engine::Rgba8;
using gltest::Near;
using gltest::Str;

// Adds a canvas on top of the GL fixture. The camera still clears to blue, and that is the colour
// the tests take to mean that no UI was drawn.
class UiRender : public gltest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // GTEST_SKIP() returns only from the base SetUp(), so without this check the setup would carry
    // on with no renderer.
    if (IsSkipped()) return;
    MakeCamera();
    auto& o = world->CreateObject("Canvas");
    canvas = &o.AddComponent<engine::Canvas>();
  }

  /// A rectangle of the canvas at (x, y) (lower-left) of w x h pixels.
  engine::RectTransform& MakeRect(const std::string& name, float x, float y, float w, float h) {
    engine::RectTransform& rt = engine::CreateRect(*world, name, &canvas->node());
    // With anchors and pivot all at the lower-left corner, the size delta is the plain size and
    // the anchored position is that corner's offset. Canvas y counts up while image rows count
    // down: y from 0 to 16 on a 64-pixel screen is rows 48 to 63.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({w, h});
    rt.SetAnchoredPosition({x, y});
    return rt;
  }

  /// Pixels that differ from the background inside the column range [x0, x1) (image rows).
  int Ink(const Bitmap& img, int x0, int x1, int y0, int y1) {
    // Both ranges leave out their end. The tolerance of 40 per channel keeps faint glyph edges
    // from counting as ink.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!Near(img.At(x, y), kBackground, 40)) ++n;
    return n;
  }

  // Not owned: it points into the current world, and SetUp() sets it again after a Relaunch().
  engine::Canvas* canvas = nullptr;
};

TEST_F(UiRender, FilledImageCoversItsFraction) {
  struct Case {
    const char* name;
    engine::Image::FillMethod method;
    // The edge the fill grows from: 0 is left or bottom, 1 is right or top.
    int origin;
    // A point that must be coloured and one that must not, in image coordinates (y down).
    int inX, inY, outX, outY;
  };
  using FM = engine::Image::FillMethod;
  // Each point lies 24 pixels from the middle line at 32, well inside its half, so a blurred edge
  // could not decide the result.
  const Case cases[] = {
      {"horizontal from the left", FM::Horizontal, 0, 8, 32, 56, 32},
      {"horizontal from the right", FM::Horizontal, 1, 56, 32, 8, 32},
      {"vertical from the bottom", FM::Vertical, 0, 32, 56, 32, 8},
      {"vertical from the top", FM::Vertical, 1, 32, 8, 32, 56},
      // Clockwise from the bottom: half a turn covers the left half.
      {"radial from the bottom", FM::Radial360, 0, 8, 32, 56, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    SetUp();
    auto& img = MakeRect("Fill", 0, 0, 64, 64).sceneObject().AddComponent<engine::Image>();
    img.SetColor(Color::Red());
    img.SetType(engine::Image::Type::Filled);
    img.SetFillMethod(c.method);
    img.SetFillOrigin(c.origin);
    // Half of 64 pixels puts the edge at 32 for the straight fills.
    img.SetFillAmount(0.5f);
    Bitmap frame = Frame();
    EXPECT_TRUE(Near(frame.At(c.inX, c.inY), {255, 0, 0, 255})) << Str(frame.At(c.inX, c.inY));
    EXPECT_TRUE(Near(frame.At(c.outX, c.outY), kBackground)) << Str(frame.At(c.outX, c.outY));
    if (c.method == FM::Horizontal) {
      // Exactly half the columns.
      int red = 0;
      // A column blended at the edge would fail Near() and bring the count below 32.
      for (int x = 0; x < 64; ++x) red += Near(frame.At(x, 32), {255, 0, 0, 255}) ? 1 : 0;
      EXPECT_EQ(red, 32);
    }
  }
}

TEST_F(UiRender, ImagesDrawOverTheSceneInOrderWithTheirTexture) {
  Bitmap pic(1, 2);
  pic.Set(0, 0, {255, 255, 0, 255});  // top
  pic.Set(0, 1, {0, 255, 255, 255});  // bottom
  auto tex = std::make_shared<engine::Texture>(pic);
  tex->SetFilter(engine::TextureFilter::Point);
  // Images refer to textures by name; this ties the name used below to tex.
  world->Service<engine::RenderSystem>().RegisterTexture("ui/flag", tex);
  auto& back = MakeRect("Back", 0, 0, 64, 64).sceneObject().AddComponent<engine::Image>();
  back.SetTexture("ui/flag");
  // Created after Back, so it must be drawn over it.
  auto& front = MakeRect("Front", 24, 24, 16, 16).sceneObject().AddComponent<engine::Image>();
  front.SetColor({0, 0, 0, 0.5f});
  Bitmap frame = Frame();
  EXPECT_TRUE(Near(frame.At(5, 5), {255, 255, 0, 255})) << Str(frame.At(5, 5));
  EXPECT_TRUE(Near(frame.At(5, 58), {0, 255, 255, 255})) << Str(frame.At(5, 58));
  // Row 30 is in the yellow upper half; black at half alpha leaves 255 x 0.5 = 128 in red and
  // green.
  EXPECT_TRUE(Near(frame.At(30, 30), {128, 128, 0, 255}, 4)) << Str(frame.At(30, 30));
}

TEST_F(UiRender, TextRendersGlyphsWhereItIsAligned) {
  SetScreen(180, 320);
  struct Case {
    engine::TextAlignment alignment;
    bool inkLeft, inkRight, inkTop, inkBottom;
  };
  using TA = engine::TextAlignment;
  const Case cases[] = {
      {TA::TopLeft, true, false, true, false},
      {TA::BottomRight, false, true, false, true},
  };
  for (const Case& c : cases) {
    Relaunch();
    SetUp();
    // SetUp() has just put the screen back to 64x64, so the size is set again for each case.
    SetScreen(180, 320);
    auto& t = MakeRect("Label", 0, 0, 180, 320).sceneObject().AddComponent<engine::Text>();
    t.SetText("GO!");
    t.SetFontSize(40);
    t.SetColor(Color::White());
    t.SetAlignment(c.alignment);
    Bitmap frame = Frame();
    // The four checks split the 180x320 frame into quarters of 90x160. The text must leave more
    // than 50 inked pixels in its own quarter, and the two quarters that neither case uses must
    // stay empty.
    EXPECT_EQ(Ink(frame, 0, 90, 0, 160) > 50, c.inkLeft && c.inkTop);
    EXPECT_EQ(Ink(frame, 90, 180, 160, 320) > 50, c.inkRight && c.inkBottom);
    EXPECT_EQ(Ink(frame, 90, 180, 0, 160), 0);
    EXPECT_EQ(Ink(frame, 0, 90, 160, 320) > 0, false);
  }
}

TEST_F(UiRender, FrameWrittenAsPngReadsBackTheSame) {
  SetScreen(180, 320);
  // Only the left 90 columns are green, so the samples at x = 10 and x = 170 tell the two sides
  // apart after reading back.
  auto& img = MakeRect("Half", 0, 0, 90, 320).sceneObject().AddComponent<engine::Image>();
  img.SetColor(Color::Green());
  // The returned bitmap is not needed; the call draws the frame that SaveFrame() then writes.
  Frame();
  support::TempDir out;
  // Nothing here creates the "frames" folder, so SaveFrame() has to.
  auto file = out.path() / "frames" / "frame_0001.png";
  std::string error;
  ASSERT_TRUE(renderer->SaveFrame(file, error)) << error;
  auto back = engine::gl::ReadPng(file, error);
  // The result may be empty, so this must stop the test before back is dereferenced.
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width(), 180);
  EXPECT_EQ(back->height(), 320);
  EXPECT_TRUE(Near(back->At(10, 10), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(back->At(170, 10), kBackground));

  // Failures are values, not crashes.
  EXPECT_FALSE(engine::gl::WritePng(out.path() / "empty.png", Bitmap(), error));
  EXPECT_FALSE(engine::gl::ReadPng(out.path() / "missing.png", error));
  // The error string is shared by the calls above, so looking for the file name shows that the
  // message comes from this failed read.
  EXPECT_NE(error.find("missing.png"), std::string::npos);
}

TEST_F(UiRender, GlErrorsAreReportedInTheCheckedModeOnly) {
  // A texture wider than any GL's limit: its upload is refused with GL_INVALID_VALUE.
  auto wide = std::make_shared<engine::Texture>(Bitmap(1 << 17, 1));
  world->Service<engine::RenderSystem>().RegisterTexture("ui/too-wide", wide);
  MakeRect("Wide", 0, 0, 64, 64)
      .sceneObject()
      .AddComponent<engine::Image>()
      .SetTexture("ui/too-wide");
  for (bool checked : {true, false}) {
    SCOPED_TRACE(checked ? "checked" : "unchecked");
    renderer->Detach(*world);
    renderer.reset();
    std::string error;
    renderer = engine::gl::OffscreenRenderer::Create(
        error, {.offscreen = true, .samples = 1, .checkErrors = checked});
    ASSERT_TRUE(renderer) << error;
    renderer->Attach(*world);
    Step();
    // Checked, the step that failed says so; unchecked, the frame asks GL nothing, and the
    // error waits for the next read of the pixels (which waits for the GPU anyway).
    EXPECT_EQ(renderer->backend().TakeError(), checked ? "OpenGL error 0x0501 in DrawUi" : "");
    Bitmap frame;
    EXPECT_TRUE(renderer->ReadFrame(frame));
    EXPECT_EQ(renderer->backend().TakeError(),
              checked ? "" : "OpenGL error 0x0501 in the frame or ReadPixels");
  }
}

}  // namespace
