// Text layout with the default font: alignment, wrapping, measuring, bad input.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/font.h"
#include "support/harness.h"

namespace {

using engine::Font;
using engine::GlyphQuad;
using engine::TextAlignment;
using engine::Vec2;

// Checks text layout, measuring, UTF-8 decoding and font loading. The fixture loads one font for
// its whole suite, Lay turns a string into glyph quads, and Of folds those quads into the bounding
// box that tests compare with the layout box. The y axis points up, so the top of a 200-high box
// is at y = 200. Extent starts inside out so that the first quad replaces all four limits.
struct Extent {
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};
// An empty list returns the inside-out limits unchanged, so check that there are glyphs before
// trusting the result.
Extent Of(const std::vector<GlyphQuad>& g) {
  Extent e;
  for (auto& q : g) {
    e.minX = std::min(e.minX, q.min.x);
    e.maxX = std::max(e.maxX, q.max.x);
    e.minY = std::min(e.minY, q.min.y);
    e.maxY = std::max(e.maxY, q.max.y);
  }
  return e;
}

class FontTest : public ::testing::Test {
 protected:
  // Baking the atlas takes a moment; the cases share one font.
  static void SetUpTestSuite() {
    std::string error;
    font = Font::Load(Font::DefaultPath(), error);
    loadError = error;
  }
  static void TearDownTestSuite() { font.reset(); }
  // A fatal failure here keeps the test body from running, so the bodies can use font without a
  // null check.
  void SetUp() override { ASSERT_NE(font, nullptr) << loadError; }
  std::vector<GlyphQuad> Lay(const std::string& s, TextAlignment a, bool wrap = false,
                             Vec2 box = {400, 200}, float size = 40) {
    std::vector<GlyphQuad> out;
    font->Layout(s, size, box, a, wrap, out);
    return out;
  }
  static inline std::shared_ptr<Font> font;
  static inline std::string loadError;
};

TEST_F(FontTest, AlignmentPlacesTheTextInItsBox) {
  struct Case {
    TextAlignment a;
    int col, row;  // 0 left/top, 1 centre, 2 right/bottom
  };
  const Case cases[] = {{TextAlignment::TopLeft, 0, 0},     {TextAlignment::Center, 1, 1},
                        {TextAlignment::BottomRight, 2, 2}, {TextAlignment::Top, 1, 0},
                        {TextAlignment::Left, 0, 1},        {TextAlignment::Bottom, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.a));
    auto g = Lay("$250", c.a);
    ASSERT_EQ(g.size(), 4u);
    Extent e = Of(g);
    // Quads may reach up to 2 units past the 400-wide box on either side.
    EXPECT_GE(e.minX, -2);
    EXPECT_LE(e.maxX, 402);
    float cx = (e.minX + e.maxX) / 2, cy = (e.minY + e.maxY) / 2;
    if (c.col == 0) {
      EXPECT_LT(e.minX, 10);
    }
    if (c.col == 1) {
      EXPECT_NEAR(cx, 200, 10);
    }
    if (c.col == 2) {
      EXPECT_GT(e.maxX, 390);
    }
    if (c.row == 0) {
      EXPECT_GT(e.maxY, 180);
    }
    if (c.row == 1) {
      EXPECT_NEAR(cy, 100, 12);
    }
    if (c.row == 2) {
      EXPECT_LT(e.minY, 20);
    }
  }
}

TEST_F(FontTest, WrappingBreaksAtSpacesAndNewlinesAlwaysBreak) {
  Vec2 one = font->Measure("TAP TO SHOOT", 40);
  EXPECT_FLOAT_EQ(one.y, 40);
  // At 60% of the one-line width the text needs two lines, and 2 * 40 gives the height of 80.
  Vec2 wrapped = font->Measure("TAP TO SHOOT", 40, one.x * 0.6f);
  EXPECT_FLOAT_EQ(wrapped.y, 80);
  EXPECT_LE(wrapped.x, one.x * 0.6f);
  // A single word wider than the box keeps its own line instead of being cut.
  EXPECT_FLOAT_EQ(font->Measure("REVOLVER", 40, 10).y, 40);
  // The trailing newline opens an empty third line, so the height is 3 * 40 = 120.
  EXPECT_FLOAT_EQ(font->Measure("A\nB\n", 40).y, 120);

  // The quad count checked below is 3 + 2 + 5 = 10 letters, without the two spaces.
  auto g = Lay("TAP TO SHOOT", TextAlignment::TopLeft, true, {one.x * 0.6f, 200});
  Extent e = Of(g);
  EXPECT_LE(e.maxX, one.x * 0.6f + 2);
  EXPECT_LT(e.minY, 200 - 45);  // the second line sits below the first
  // Spaces draw nothing; glyph sizes grow with the font size.
  EXPECT_EQ(g.size(), 10u);
  EXPECT_NEAR(font->Measure("GO", 80).x, 2 * font->Measure("GO", 40).x, 1.0f);
}

TEST_F(FontTest, Utf8AndUnknownCharacters) {
  EXPECT_EQ(engine::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"), U"a\u00E9\u20AC");
  // A lead byte with its continuation missing becomes one replacement character.
  EXPECT_EQ(engine::DecodeUtf8("\xC3"), U"\uFFFD");
  // The literal is split because the hex escape would otherwise take the letter a as another
  // digit.
  EXPECT_EQ(engine::DecodeUtf8("\xFF"
                               "a"),
            U"\uFFFDa");
  // Every character shows something: unknown ones the replacement glyph.
  EXPECT_EQ(Lay("\u00E9\u20AC\u4E2D", TextAlignment::TopLeft).size(), 3u);
}

TEST(FontLoad, MissingOrBrokenFilesAreErrors) {
  support::TempDir dir;
  std::string error;
  EXPECT_EQ(Font::Load(dir.path() / "none.ttf", error), nullptr);
  EXPECT_NE(error.find("none.ttf"), std::string::npos);
  auto junk = dir.path() / "junk.ttf";
  // The temporary stream closes at the end of this statement, so the bytes are on file before Load
  // reads them.
  std::ofstream(junk) << "this is not a font at all";
  // Cleared so that the message checked next can come from the second load alone.
  error.clear();
  EXPECT_EQ(Font::Load(junk, error), nullptr);
  EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
}

}  // namespace
