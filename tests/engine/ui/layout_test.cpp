#include <cmath>
#include <functional>

#include "engine/core/camera.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui_fixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

void ExpectRect(const Rect& r, float x, float y, float w, float h, float eps = 1e-2f) {
  EXPECT_NEAR(r.x, x, eps);
  EXPECT_NEAR(r.y, y, eps);
  EXPECT_NEAR(r.width, w, eps);
  EXPECT_NEAR(r.height, h, eps);
}

class Layout : public uitest::UiTest {};

TEST_F(Layout, CanvasFitsTheReferenceOnEveryScreen) {
  struct Case {
    int w, h;
    float scale;
  } cases[] = {
      {1080, 1920, 1.0f},               // the reference phone
      {540, 960, 0.5f},                 // a smaller window of the same shape
      {1170, 2532, 1170.0f / 1080.0f},  // taller phone: width decides
      {1920, 1080, 1080.0f / 1920.0f},  // landscape desktop window: height decides
      {800, 600, 600.0f / 1920.0f},
  };
  engine::Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& full = engine::CreateRect(*world, "Full", &canvas.node());
  full.Stretch();
  RectTransform& top = engine::CreateRect(*world, "TopBar", &canvas.node());
  top.SetAnchors({0.5f, 1}, {0.5f, 1});
  top.SetPivot({0.5f, 1});
  top.SetSizeDelta({1080, 200});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    SetScreen(c.w, c.h);
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
    // The whole reference area is visible: one side matches it, the other is at least as long.
    Vec2 size = canvas.size();
    EXPECT_GE(size.x, 1080 - 0.01f);
    EXPECT_GE(size.y, 1920 - 0.01f);
    EXPECT_TRUE(std::fabs(size.x - 1080) < 0.01f || std::fabs(size.y - 1920) < 0.01f);
    // A stretched element covers the screen; the top bar hugs the top edge, centred.
    ExpectRect(full.worldRect(), 0, 0, float(c.w), float(c.h));
    Rect bar = top.worldRect();
    EXPECT_NEAR(bar.center().x, float(c.w) / 2, 0.01f);
    EXPECT_NEAR(bar.y + bar.height, float(c.h), 0.01f);
    EXPECT_NEAR(bar.width, 1080 * c.scale, 0.01f);
  }
}

TEST_F(Layout, ScaleModes) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  auto* scaler = canvas.GetComponent<engine::CanvasScaler>();
  SetScreen(2160, 1920);  // twice the reference width, same height
  scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Shrink;
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
  scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
  scaler->matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(canvas.scaleFactor(), std::sqrt(2.0f), 1e-5f);
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 3;
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 3.0f);
  scaler->scaleFactor = 0;  // unusable: falls back to 1 rather than dividing by zero
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
  scaler->SetEnabled(false);
  scaler->scaleFactor = 3;
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
  SetScreen(0, 0);  // no display at all: still a usable canvas
  EXPECT_GT(canvas.size().x, 0);
}

TEST_F(Layout, AnchorsPivotsAndSizes) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
    Rect expected;  // screen pixels on the reference screen
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
      {"pivot at its corner",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {100, 100},
       {540, 960, 100, 100}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {860, 1790, 200, 100}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {10, 20, 50, 60}},
      {"stretched along the top",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, -10},
       {-40, 100},
       {20, 1810, 1040, 100}},
      {"stretched everywhere", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
  };
  engine::Canvas& canvas = MakeCanvas("Canvas");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& rt = engine::CreateRect(*world, c.name, &canvas.node());
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.pos);
    ExpectRect(rt.worldRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    EXPECT_EQ(rt.anchoredPosition(), c.pos);
    // The node's world position is the pivot's place on screen.
    Vec3 p = rt.node().position();
    EXPECT_NEAR(p.x, c.expected.x + c.pivot.x * c.expected.width, 0.01f);
    EXPECT_NEAR(p.y, c.expected.y + c.pivot.y * c.expected.height, 0.01f);
  }
}

TEST_F(Layout, StretchOffsetsFollowTheScreen) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& panel = engine::CreateRect(*world, "Panel", &canvas.node());
  panel.Stretch();
  panel.SetOffsetMin({10, 20});
  panel.SetOffsetMax({-30, -40});
  EXPECT_EQ(panel.offsetMin(), Vec2(10, 20));
  EXPECT_EQ(panel.offsetMax(), Vec2(-30, -40));
  EXPECT_EQ(panel.sizeDelta(), Vec2(-40, -60));
  ExpectRect(panel.worldRect(), 10, 20, 1040, 1860);

  SetScreen(540, 960);  // half the pixels: the margins shrink with the canvas
  ExpectRect(panel.worldRect(), 5, 10, 520, 930);

  // Resetting the offsets makes the panel fill its anchors again.
  panel.SetOffsetMin({0, 0});
  panel.SetOffsetMax({0, 0});
  ExpectRect(panel.worldRect(), 0, 0, 540, 960);
}

TEST_F(Layout, ChildrenLayOutInTheirParent) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  engine::Image& box = MakeImage(canvas.node(), "Box", 100, 200, 400, 300);
  RectTransform& child = engine::CreateRect(*world, "Child", &box.node());
  child.SetAnchors({1, 0}, {1, 1});  // a strip along the parent's right edge
  child.SetPivot({1, 0.5f});
  child.SetSizeDelta({50, -20});
  ExpectRect(child.worldRect(), 450, 210, 50, 280);

  box.rectTransform().SetSizeDelta({600, 300});  // the parent grows to the right
  ExpectRect(child.worldRect(), 650, 210, 50, 280);
  box.rectTransform().SetAnchoredPosition({0, 0});
  ExpectRect(child.worldRect(), 550, 10, 50, 280);

  // Below a plain node the rectangle lays out against an empty one at that node.
  engine::SceneObject& group = world->CreateObject("Group", &canvas.node());
  group.node().SetLocalPosition({10, 10, 0});
  engine::Image& loose = MakeImage(group.node(), "Loose", 5, 5, 20, 20);
  ExpectRect(loose.rectTransform().worldRect(), 540 + 15, 960 + 15, 20, 20);
}

TEST_F(Layout, MovingTheNodeMovesTheAnchoredPosition) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  engine::Image& a = MakeImage(canvas.node(), "A", 100, 100, 50, 50);
  engine::Image& b = MakeImage(canvas.node(), "B", 600, 1000, 50, 50);
  RectTransform& rb = b.rectTransform();

  // A tween or a path flight moves the node in world (screen) space.
  rb.node().SetPosition({300, 400, 0});
  EXPECT_EQ(rb.anchoredPosition(), Vec2(300, 400));
  Step();  // the frame's layout keeps the node where it was put
  EXPECT_NEAR(rb.node().position().x, 300, 1e-3f);

  // A rotation alone is no move.
  rb.node().SetLocalEulerAngles({0, 0, 30});
  EXPECT_EQ(rb.anchoredPosition(), Vec2(300, 400));

  // Re-parenting with the world pose kept: same place on screen, anchored to the new parent.
  rb.node().SetParent(&a.node(), true);
  EXPECT_NEAR(rb.node().position().x, 300, 1e-3f);
  EXPECT_NEAR(rb.node().position().y, 400, 1e-3f);
  Vec2 ap = rb.anchoredPosition();
  EXPECT_NEAR(ap.x, 200, 1e-3f);
  EXPECT_NEAR(ap.y, 300, 1e-3f);

  // Re-parenting without it (as instantiating under a parent does) keeps the anchored position.
  rb.node().SetParent(&canvas.node(), false);
  ap = rb.anchoredPosition();
  EXPECT_NEAR(ap.x, 200, 1e-3f);
  EXPECT_NEAR(ap.y, 300, 1e-3f);
  EXPECT_NEAR(rb.node().position().x, 200, 1e-3f);

  // The 3D anchored position carries the node's local z.
  rb.SetAnchoredPosition3D({1, 2, -5});
  EXPECT_EQ(rb.anchoredPosition3D(), Vec3(1, 2, -5));
  EXPECT_FLOAT_EQ(rb.node().localPosition().z, -5);
}

TEST_F(Layout, FrameLayoutKeepsNodesCurrent) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  // A graphic on a plain object brings its own rectangle.
  engine::SceneObject& coin = world->CreateObject("Coin", &canvas.node());
  coin.AddComponent<engine::Image>();
  RectTransform* rt = coin.GetComponent<RectTransform>();
  ASSERT_NE(rt, nullptr);
  rt->SetAnchors({1, 1}, {1, 1});
  EXPECT_NEAR(coin.node().position().x, 1080, 1e-3f);
  // After a resize, the next frame has moved the node before any game code reads it.
  SetScreen(540, 960);
  Step();
  EXPECT_NEAR(coin.node().position().x, 540, 1e-3f);
  EXPECT_NEAR(coin.node().position().y, 960, 1e-3f);
}

TEST_F(Layout, FrameLayoutScalesEachRootCanvasByItsOwnScaler) {
  // Three layers: a scaled root canvas, a nested one inside it with a scaler of its own (which
  // a nested canvas does not use), and a fixed-factor root canvas under a moved, scaled node.
  engine::Canvas& phone = MakeCanvas("Phone");
  engine::Canvas& nested =
      world->CreateObject("Nested", &phone.node()).AddComponent<engine::Canvas>();
  auto& ignored = nested.sceneObject().AddComponent<engine::CanvasScaler>();
  ignored.uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
  ignored.scaleFactor = 3;
  nested.rectTransform().Stretch();
  engine::SceneObject& holder = world->CreateObject("Holder");
  holder.node().SetLocalPosition({50, -20, 3});
  holder.node().SetLocalScale({2, 2, 2});
  engine::Canvas& fixed = MakeCanvas("Fixed");
  fixed.node().SetParent(&holder.node(), false);
  auto& two = *fixed.sceneObject().GetComponent<engine::CanvasScaler>();
  two.uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
  two.scaleFactor = 2;
  struct Case {
    engine::Canvas* canvas;
    float x;  // the element's screen x after the resize, from its layer's factor
  } cases[] = {{&phone, 270 + 100 * 0.5f}, {&nested, 270 + 100 * 0.5f}, {&fixed, 270 + 100 * 2.0f}};
  std::vector<RectTransform*> elements;
  for (const Case& c : cases) {
    elements.push_back(&engine::CreateRect(*world, "Element", &c.canvas->node()));
    elements.back()->SetAnchoredPosition({100, 0});
  }
  // Half the screen: the frame's own pass moves the nodes, before anything asks a rectangle.
  SetScreen(540, 960);
  Step();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    SCOPED_TRACE(cases[i].canvas->name());
    EXPECT_NEAR(elements[i]->node().position().x, cases[i].x, 1e-3f);
    EXPECT_NEAR(elements[i]->node().position().y, 480, 1e-3f);
  }
}

// The frame's pass over what is shown runs only when something it reads has changed since
// the last one; each case changes one such thing after a settled frame, and the next frame
// must have moved the corner element (read from its node: asking its rectangle would lay it
// out on the spot) to where the change puts it.
TEST_F(Layout, TheFramesPassFollowsEveryChangeItReads) {
  struct Case {
    const char* what;
    std::function<void(engine::Canvas&, RectTransform& panel, RectTransform& corner)> change;
    Vec2 expected;  // the corner's screen position after the next frame
  };
  // The panel: 200x200 at (100, 100) from the canvas's lower left; the corner sits at its upper
  // right, so it is at (300, 300) on the 1080x1920 screen.
  const Case cases[] = {
      {"nothing", [](auto&, auto&, auto&) {}, {300, 300}},
      {"the parent's size",
       [](auto&, RectTransform& panel, auto&) {
         panel.SetSizeDelta({50, 60});
       },
       {150, 160}},
      {"the screen", [this](auto&, auto&, auto&) { SetScreen(540, 960); }, {150, 150}},
      {"the scaler's reference",
       [](engine::Canvas& c, auto&, auto&) {
         c.sceneObject().GetComponent<engine::CanvasScaler>()->referenceResolution = {540, 960};
       },
       {600, 600}},
      {"the node under the canvas",
       [this](engine::Canvas& c, auto&, auto&) {
         engine::SceneObject& holder = world->CreateObject("Holder");
         c.node().SetParent(&holder.node(), true);
         Step();
         holder.node().SetLocalPosition({70, 80, 0});  // the canvas stays on the screen
       },
       {300, 300}},
      {"the parent moved by a deferred write",
       [this](auto&, RectTransform& panel, auto&) {
         // To (400, 500) on the screen: the canvas's node sits at the screen's centre.
         panel.node().SetLocalPositionDeferred({400 - 540, 500 - 960, 0});
         engine::Node::TouchWorld(*world);
         // Then grown before any pass: the pass must see the move first and keep it.
         panel.SetSizeDelta({100, 100});
       },
       {500, 600}},
      {"a new parent",
       [](engine::Canvas& c, auto&, RectTransform& corner) {
         corner.node().SetParent(&c.node(), false);
       },
       {1080, 1920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Relaunch();  // a fresh world for each case
    SetScreen(1080, 1920);
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = engine::CreateRect(*world, "Panel", &canvas.node());
    panel.SetAnchors({0, 0}, {0, 0});
    panel.SetPivot({0, 0});
    panel.SetSizeDelta({200, 200});
    panel.SetAnchoredPosition({100, 100});
    RectTransform& corner = engine::CreateRect(*world, "Corner", &panel.node());
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({0, 0});
    Step(2);
    ASSERT_NEAR(corner.node().position().x, 300, 1e-3f);
    c.change(canvas, panel, corner);
    Step();
    EXPECT_NEAR(corner.node().position().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(corner.node().position().y, c.expected.y, 1e-3f);
  }
}

// The frame's pass lays out only the root canvases that a change reaches; what it reads
// elsewhere (the screen, what exists or hangs where) lays out every one.
TEST_F(Layout, TheFramesPassLaysOutOnlyTheCanvasesAChangeReaches) {
  engine::Canvas& a = MakeCanvas("A");
  engine::Canvas& b = MakeCanvas("B");
  RectTransform& panelA = engine::CreateRect(*world, "PanelA", &a.node());
  RectTransform& panelB = engine::CreateRect(*world, "PanelB", &b.node());
  RectTransform& cornerB = engine::CreateRect(*world, "CornerB", &panelB.node());
  cornerB.SetAnchors({1, 1}, {1, 1});
  cornerB.SetPivot({0, 0});
  Step();
  struct Case {
    const char* what;
    std::function<void()> change;
    int laidOut;
  };
  const Case cases[] = {
      {"nothing", [] {}, 0},
      {"a rectangle in A",
       [&] {
         panelA.SetSizeDelta({10, 20});
       },
       1},
      {"a node moved in B",
       [&] {
         panelB.node().SetLocalPosition({5, 6, 0});
       },
       1},
      {"an element shown in B", [&] { cornerB.sceneObject().SetActive(false); }, 1},
      {"rectangles in both",
       [&] {
         panelA.SetSizeDelta({30, 40});
         panelB.SetSizeDelta({30, 40});
       },
       2},
      {"the screen", [this] { SetScreen(540, 960); }, 2},
      {"a new element", [&] { engine::CreateRect(*world, "New", &panelA.node()); }, 2},
      {"a re-parented element", [&] { cornerB.node().SetParent(&panelA.node(), false); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(engine::Canvas::LayoutActive(*world), c.laidOut);
    EXPECT_EQ(engine::Canvas::LayoutActive(*world), 0);  // settled
  }
  // B's corner sits at B's panel's upper right, wherever that went while A changed.
  panelB.SetSizeDelta({200, 100});
  Step();
  cornerB.node().SetParent(&panelB.node(), false);
  cornerB.sceneObject().SetActive(true);
  Step();
  const Vec3 corner = cornerB.node().position();
  const auto pc = panelB.GetWorldCorners();
  EXPECT_NEAR(corner.x, pc[2].x, 1e-3f);
  EXPECT_NEAR(corner.y, pc[2].y, 1e-3f);
}

// Reads its node's place as soon as it is shown, before anything asks its rectangle.
struct PlaceReader : engine::Component {
  Vec3 seenAt;
  void OnEnable() override { seenAt = node().position(); }
};

TEST_F(Layout, HiddenElementsAreLaidOutAsTheyAreShown) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  engine::SceneObject& screen = world->CreateObject("Screen", &canvas.node());
  auto& screenRect = screen.AddComponent<RectTransform>();
  screenRect.SetAnchors({0, 0}, {1, 1});
  screenRect.SetSizeDelta({0, 0});
  engine::SceneObject& corner = world->CreateObject("Corner", &screen.node());
  corner.AddComponent<RectTransform>().SetAnchors({1, 1}, {1, 1});
  engine::SceneObject& hiddenChild = world->CreateObject("Hidden", &screen.node());
  hiddenChild.AddComponent<RectTransform>().SetAnchors({1, 0}, {1, 0});
  hiddenChild.SetActive(false);
  screen.SetActive(false);
  Step();
  // Resized to another shape while hidden: the canvas grows wider, and the frame's layout
  // leaves hidden elements where they were.
  SetScreen(1920, 1920);
  Step();
  EXPECT_NEAR(corner.node().position().x, 960 + 540, 1e-3f);  // still the old canvas width
  auto& reader = corner.AddComponent<PlaceReader>();
  screen.SetActive(true);
  EXPECT_NEAR(reader.seenAt.x, 1920, 1e-3f);
  EXPECT_NEAR(reader.seenAt.y, 1920, 1e-3f);
  // What stays hidden below is laid out when it is shown in turn.
  auto& hiddenReader = hiddenChild.AddComponent<PlaceReader>();
  hiddenChild.SetActive(true);
  EXPECT_NEAR(hiddenReader.seenAt.x, 1920, 1e-3f);
  EXPECT_NEAR(hiddenReader.seenAt.y, 0, 1e-3f);
}

TEST_F(Layout, SizeAlongOneAxisKeepsTheAnchors) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& bar = engine::CreateRect(*world, "Bar", &canvas.node());
  bar.SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});
  bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 40);
  EXPECT_NEAR(bar.rect().width, 300, 1e-3f);
  EXPECT_NEAR(bar.rect().height, 40, 1e-3f);
  EXPECT_NEAR(bar.sizeDelta().x, 300 - 540, 1e-3f);
}

TEST_F(Layout, CanvasUnderAMovedNodeStillCoversTheScreen) {
  engine::SceneObject& holder = world->CreateObject("Holder");
  holder.node().SetLocalPosition({50, -20, 3});
  holder.node().SetLocalScale({2, 2, 2});
  engine::Canvas& canvas = MakeCanvas("Canvas");
  canvas.node().SetParent(&holder.node(), false);
  RectTransform& full = engine::CreateRect(*world, "Full", &canvas.node());
  full.Stretch();
  ExpectRect(full.worldRect(), 0, 0, 1080, 1920);
}

TEST_F(Layout, WorldPointOverTheUi) {
  // A 3D point seen by the main camera, placed in a canvas: the bill-to-coin conversion.
  auto& cam = world->CreateObject("Camera").AddComponent<engine::Camera>();
  cam.node().SetPosition({0, 1, -5});
  engine::Canvas& canvas = MakeCanvas("Canvas");
  SetScreen(540, 960);
  Vec3 seen = cam.WorldToScreenPoint({0.5f, 1.5f, 2});
  Vec3 ui;
  ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
      canvas.rectTransform(), seen.xy(), nullptr, ui));
  EXPECT_NEAR(ui.x, seen.x, 1e-3f);
  EXPECT_NEAR(ui.y, seen.y, 1e-3f);
  EXPECT_NEAR(ui.z, 0, 1e-3f);

  // The local point inside an element, rotated and scaled.
  engine::RectTransform& dial = engine::CreateRect(*world, "Dial", &canvas.node());
  dial.node().SetLocalEulerAngles({0, 0, 90});
  dial.node().SetLocalScale({2, 2, 1});
  engine::Vec2 local;
  // The canvas is at half scale: the dial's +x points up the screen at 1 pixel per unit.
  ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(dial, {270, 490},
                                                                               nullptr, local));
  EXPECT_NEAR(local.x, 10, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  EXPECT_TRUE(
      engine::RectTransformUtility::RectangleContainsScreenPoint(dial, {270, 490}, nullptr));
  EXPECT_FALSE(
      engine::RectTransformUtility::RectangleContainsScreenPoint(dial, {270, 600}, nullptr));
  // Seen edge-on, a rectangle has no point under the pointer.
  dial.node().SetLocalEulerAngles({0, 90, 0});
  EXPECT_FALSE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(dial, {270, 490},
                                                                                nullptr, local));
}

}  // namespace

namespace {

// Held sideways a scaler that follows the orientation gives the canvas the reference's width
// as its height, so that a layout's units keep their size on the screen.
TEST_F(Layout, AScalerThatFollowsTheOrientationTurnsItsReference) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  auto* scaler = canvas.GetComponent<engine::CanvasScaler>();
  scaler->followOrientation = true;
  SetScreen(1920, 1080);
  EXPECT_NEAR(canvas.scaleFactor(), 1.0f, 1e-5f);
  SetScreen(2340, 1080);
  EXPECT_NEAR(canvas.size().x, 2340, 1e-2f);
  EXPECT_NEAR(canvas.size().y, 1080, 1e-2f);
  SetScreen(1080, 1920);  // upright: the reference as it is
  EXPECT_NEAR(canvas.scaleFactor(), 1.0f, 1e-5f);
  SetScreen(1920, 1080);
  scaler->followOrientation = false;  // the switch alone calls for a new layout
  Step();
  EXPECT_NEAR(canvas.scaleFactor(), 1080.0f / 1920.0f, 1e-5f);
}

// A rectangle with a landscape placement takes it whenever the screen is wider than high, and
// each placement keeps what it was last given: a move made upright is still there after the
// phone has been turned and turned back, and one made sideways stays sideways.
TEST_F(Layout, ALandscapePlacementFollowsTheScreensOrientation) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  canvas.GetComponent<engine::CanvasScaler>()->followOrientation = true;
  RectTransform& box = engine::CreateRect(*world, "Box", &canvas.node());
  box.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  box.SetSizeDelta({200, 100});
  box.SetAnchoredPosition({0, 300});
  box.SetLandscapePlacement({{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {300, 150}});
  EXPECT_TRUE(box.hasLandscapePlacement());
  ExpectRect(box.worldRect(), 440, 1210, 200, 100);
  SetScreen(1920, 1080);
  Step();
  ExpectRect(box.worldRect(), 1610, 10, 300, 150);
  EXPECT_EQ(box.anchorMin(), Vec2(1, 0));
  box.SetAnchoredPosition({-20, 20});  // sideways: the landscape placement moves
  SetScreen(1080, 1920);
  Step();
  ExpectRect(box.worldRect(), 440, 1210, 200, 100);
  // Moved by something else than the layout (a tween moving the node): kept upright too.
  box.node().SetLocalPosition(box.node().localPosition() + Vec3{0, 50, 0});
  SetScreen(1920, 1080);
  Step();
  ExpectRect(box.worldRect(), 1600, 20, 300, 150);
  SetScreen(1080, 1920);
  Step();
  ExpectRect(box.worldRect(), 440, 1260, 200, 100);
  // Given while sideways, a new landscape placement is live at once.
  SetScreen(1920, 1080);
  box.SetLandscapePlacement({{0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 100}});
  ExpectRect(box.worldRect(), 5, 975, 100, 100);
}

// A rectangle that keeps to the safe area lays out in its parent's rectangle less the screen's
// insets, follows a change of the insets alone at the next frame, and is the plain layout
// without insets; one that does not keep to it ignores them.
TEST_F(Layout, ARectangleThatKeepsToTheSafeAreaStaysClearOfTheInsets) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& safe = engine::CreateRect(*world, "Safe", &canvas.node());
  safe.Stretch();
  safe.SetKeepsToSafeArea(true);
  RectTransform& corner = engine::CreateRect(*world, "Corner", &safe.node());
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  corner.SetSizeDelta({100, 100});
  RectTransform& plain = engine::CreateRect(*world, "Plain", &canvas.node());
  plain.Stretch();
  Step();
  ExpectRect(corner.worldRect(), 980, 1820, 100, 100);
  world->screen().safeInsets = {10, 20, 140, 100};
  Step();
  EXPECT_NEAR(corner.node().position().x, 1060, 1e-3f);  // laid out by the frame itself
  EXPECT_NEAR(corner.node().position().y, 1780, 1e-3f);
  ExpectRect(safe.worldRect(), 10, 100, 1050, 1680);
  ExpectRect(plain.worldRect(), 0, 0, 1080, 1920);
  // Under a scaled canvas the insets are screen pixels all the same.
  SetScreen(540, 960);
  Step();
  ExpectRect(safe.worldRect(), 10, 100, 510, 720);
  // Insets wider than the screen leave an empty rectangle, never a negative one.
  world->screen().safeInsets = {400, 400, 0, 0};
  Step();
  EXPECT_GE(safe.worldRect().width, 0);
  world->screen().safeInsets = {};
  Step();
  ExpectRect(safe.worldRect(), 0, 0, 540, 960);
}

}  // namespace
