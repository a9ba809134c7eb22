/*
 * Builds small canvases, turns them into a flat draw list and checks the order, geometry, colour
 * and text of its items. Image items point at a run of shared vertices through a first index and a
 * count, while text items carry their string and size instead. Fill shapes are tested apart from
 * the list, straight from the image in unit-square coordinates, by summing triangle areas and
 * probing one point. The list is a snapshot, so each change to the scene needs another build
 * before it shows.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using engine::Image;
using engine::Vec2;

// Area of a triangle list; negative when a triangle runs clockwise.
float SignedArea(const std::vector<Vec2>& t, float* minArea = nullptr) {
  // An empty list gives a sum of 0 and leaves the least area at 1e9.
  float sum = 0, least = 1e9f;
  // Adding 2 to i, rather than subtracting from the unsigned size, keeps an empty list from
  // wrapping around; leftover points short of a triangle are skipped.
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    Vec2 a = t[i], b = t[i + 1], c = t[i + 2];
    // Half the cross product of two edges: (0,0), (1,0), (0,1) gives 0.5, and swapping the last
    // two points gives -0.5.
    float s = 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    sum += s;
    least = std::min(least, s);
  }
  if (minArea) *minArea = least;
  return sum;
}

class DrawList : public uitest::UiTest {};

TEST_F(DrawList, LayersAndHierarchyOrder) {
  // Made first but sorted at 3, so its popup must still come last in the list.
  engine::Canvas& top = MakeCanvas("Top", 3);
  MakeImage(top.node(), "Popup", 0, 0, 10, 10);
  engine::Canvas& base = MakeCanvas("Base", 0);
  Image& panel = MakeImage(base.node(), "Panel", 0, 0, 100, 100);
  // A child follows its parent directly, ahead of the parent's later siblings.
  auto& label = engine::CreateRect(*world, "Label", &panel.node()).sceneObject();
  label.AddComponent<engine::Text>().SetText("ROUND ONE");
  MakeImage(base.node(), "Hidden", 0, 0, 10, 10).sceneObject().SetActive(false);
  MakeImage(base.node(), "Off", 0, 0, 10, 10).SetEnabled(false);
  MakeImage(base.node(), "Last", 0, 0, 10, 10).SetRaycastTarget(false);  // drawn, not hit

  engine::UiDrawList list;
  engine::BuildUiDrawList(*world, list);
  std::vector<std::string> names;
  for (auto& item : list.items) names.push_back(item.graphic->sceneObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Label", "Last", "Popup"}));
  EXPECT_EQ(list.items[3].sortingOrder, 3);
  EXPECT_EQ(list.items[1].kind, engine::UiDrawItem::Kind::Text);
  EXPECT_EQ(list.items[1].text, "ROUND ONE");

  top.SetEnabled(false);
  // The same list is passed again, so the build has to replace the old items; appending would give
  // 7 instead of 3.
  engine::BuildUiDrawList(*world, list);
  EXPECT_EQ(list.items.size(), 3u);
}

TEST_F(DrawList, ImageGeometryAndColour) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  Image& img = MakeImage(canvas.node(), "Timer", 100, 200, 300, 100);
  img.SetColor({1, 0.5f, 0, 0.8f});
  img.SetTexture("ui/timer");
  auto& button = img.sceneObject().AddComponent<engine::Button>();

  engine::UiDrawList list;
  engine::BuildUiDrawList(*world, list);
  ASSERT_EQ(list.items.size(), 1u);
  const engine::UiDrawItem& item = list.items[0];
  EXPECT_EQ(item.texture, "ui/timer");
  EXPECT_EQ(item.corners[0], engine::Vec3(100, 200, 0));
  // Corner 2 lies diagonally opposite corner 0: 100 + 300 and 200 + 100.
  EXPECT_EQ(item.corners[2], engine::Vec3(400, 300, 0));
  ASSERT_EQ(item.vertexCount, 6u);  // a whole quad
  for (std::size_t i = 0; i < item.vertexCount; ++i) {
    // Vertex indices are relative to the item's first vertex, not to the start of the shared
    // array.
    const engine::UiVertex& v = list.vertices[item.firstVertex + i];
    EXPECT_NEAR(v.position.x, 100 + 300 * v.uv.x, 1e-3f);
    EXPECT_NEAR(v.position.y, 200 + 100 * v.uv.y, 1e-3f);
  }

  // Halfway filled from the right: only the right half is drawn.
  img.SetType(Image::Type::Filled);
  img.SetFillMethod(Image::FillMethod::Horizontal);
  img.SetFillOrigin(Image::OriginHorizontal::Right);
  // The rectangle spans x from 100 to 400, so the right half starts at 100 + 300 * 0.5 = 250.
  img.SetFillAmount(0.5f);
  // A pressed button tints its image.
  Press({150, 250});
  engine::BuildUiDrawList(*world, list);
  // Goes through the list again because a rebuild may replace the element that item refers to.
  for (std::size_t i = 0; i < list.items[0].vertexCount; ++i)
    EXPECT_GE(list.vertices[list.items[0].firstVertex + i].position.x, 250 - 1e-3f);
  engine::Color pressed = button.colors.pressed;
  // The tint multiplies the image's own colour channel by channel, alpha included.
  EXPECT_FLOAT_EQ(list.items[0].color.g, 0.5f * pressed.g);
  EXPECT_FLOAT_EQ(list.items[0].color.a, 0.8f * pressed.a);
  Release({150, 250});
  engine::BuildUiDrawList(*world, list);
  // The press never changed the image's own colour, so without the tint the two match exactly.
  EXPECT_EQ(list.items[0].color, img.color());
}

TEST_F(DrawList, FillShapes) {
  struct Case {
    const char* name;
    Image::FillMethod method;
    // The meaning depends on the method: 0 is left for horizontal but bottom for radial, and 1 is
    // top for vertical but right for radial.
    int origin;
    bool clockwise;
    float amount;
    // Share of the unit square. For radial fills it equals the amount at whole eighths of a turn,
    // since each eighth is a triangle of 0.5 * 0.5 * 0.5 = 0.125. In between it differs: 0.01 of a
    // turn covers about 0.0079.
    float area;
    // A negative x means there is no point to probe, as for the empty shape.
    Vec2 inside;  // a point that must be covered
  } cases[] = {
      {"horizontal from the left",
       Image::FillMethod::Horizontal,
       0,
       true,
       0.25f,
       0.25f,
       {0.1f, 0.5f}},
      {"vertical from the top", Image::FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0.5f, 0.9f}},
      {"radial quarter clockwise from the top",
       Image::FillMethod::Radial360,
       2,
       true,
       0.25f,
       0.25f,
       {0.7f, 0.7f}},
      {"radial quarter counter-clockwise from the top",
       Image::FillMethod::Radial360,
       2,
       false,
       0.25f,
       0.25f,
       {0.3f, 0.7f}},
      {"radial three quarters from the bottom",
       Image::FillMethod::Radial360,
       0,
       true,
       0.75f,
       0.75f,
       {0.9f, 0.9f}},
      {"radial eighth from the right",
       Image::FillMethod::Radial360,
       1,
       false,
       0.125f,
       0.125f,
       {0.9f, 0.6f}},
      // Radial fills sweep an angle: 3.6 degrees from the bottom cut a thin triangle.
      {"radial sliver",
       Image::FillMethod::Radial360,
       0,
       true,
       0.01f,
       0.125f * std::tan(3.6f * engine::kDeg2Rad),
       {0.49f, 0.1f}},
      {"empty", Image::FillMethod::Radial360, 0, true, 0, 0, {-1, -1}},
      {"full", Image::FillMethod::Radial360, 0, true, 1, 1, {0.5f, 0.5f}},
      {"past full is full", Image::FillMethod::Vertical, 0, true, 3, 1, {0.5f, 0.99f}},
  };
  engine::Canvas& canvas = MakeCanvas("Canvas");
  Image& img = MakeImage(canvas.node(), "Img", 0, 0, 10, 10);
  img.SetType(Image::Type::Filled);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One image serves all the cases, so each must set all four fill properties or it would
    // inherit them from the case before.
    img.SetFillMethod(c.method);
    img.SetFillOrigin(c.origin);
    img.SetFillClockwise(c.clockwise);
    img.SetFillAmount(c.amount);
    std::vector<Vec2> tris;
    img.BuildShape(tris);
    float least = 0;
    EXPECT_NEAR(SignedArea(tris, &least), c.area, 1e-4f);
    if (!tris.empty()) {
      // The small tolerance lets flat triangles through despite rounding.
      EXPECT_GE(least, -1e-6f);  // every triangle counter-clockwise
    }
    if (c.inside.x < 0) continue;
    bool covered = false;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
      std::vector<Vec2> one{tris[i], tris[i + 1], tris[i + 2]};
      float total = SignedArea(one);
      // Each edge forms a triangle with the point, and its area is non-negative when the point
      // lies on or to the left of that edge. In a counter-clockwise triangle, being left of all
      // three edges means being inside.
      float a = SignedArea({tris[i], tris[i + 1], c.inside}),
            b = SignedArea({tris[i + 1], tris[i + 2], c.inside}),
            d = SignedArea({tris[i + 2], tris[i], c.inside});
      // A flat triangle is left out because points in line with it would give three zero areas and
      // pass.
      if (total > 0 && a >= 0 && b >= 0 && d >= 0) covered = true;
    }
    EXPECT_TRUE(covered);
  }
  img.SetFillAmount(std::nanf(""));
  EXPECT_FLOAT_EQ(img.fillAmount(), 0);
  // The fill amount is 0 at this point, so a full area of 1 shows that it plays no part.
  img.SetType(Image::Type::Simple);  // a simple image ignores the fill
  std::vector<Vec2> tris;
  img.BuildShape(tris);
  EXPECT_NEAR(SignedArea(tris), 1, 1e-6f);
}

TEST_F(DrawList, TextSizeInPixels) {
  SetScreen(540, 960);  // canvas scale 0.5
  engine::Canvas& canvas = MakeCanvas("Canvas");
  auto& t = engine::CreateRect(*world, "Money", &canvas.node())
                .sceneObject()
                .AddComponent<engine::Text>();
  t.SetText("$250");
  t.SetFontSize(60);
  t.SetFontSize(-3);  // refused: keeps 60
  t.SetAlignment(engine::TextAlignment::Center);
  engine::UiDrawList list;
  engine::BuildUiDrawList(*world, list);
  ASSERT_EQ(list.items.size(), 1u);
  // 60 units at scale 0.5 make 30 pixels; had the refused -3 been stored, this would be -1.5.
  EXPECT_FLOAT_EQ(list.items[0].fontSize, 30);
  EXPECT_EQ(list.items[0].alignment, engine::TextAlignment::Center);
  // Text adds no vertices to the list, so whoever draws it has to lay out the glyphs from the
  // item's string, size and alignment.
  EXPECT_EQ(list.items[0].vertexCount, 0u);
}

}  // namespace
