/*
 * Paints two bar charts into an in-memory RGB image and encodes it as a PNG. WriteChart derives
 * each panel's value range from the groups' intervals; DrawPanel then turns values into pixel rows
 * through Panel::Y and paints grid, bars, whiskers and labels, later strokes covering earlier
 * ones. Painting ends in Image::Blend, which clips to the image, so coordinates outside it are
 * harmless. Text is sampled on the CPU from the font's atlas and is skipped when no font was
 * loaded.
 */
#include "app/duel-sim/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

// The PNG encoder, private to this file (the GL backend has its own copy).
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "app/duel-sim/chart_titles.h"
#include "engine/render/font.h"

namespace duel_sim {

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

constexpr Rgb kWhite{255, 255, 255}, kInk{40, 40, 40}, kGrid{225, 225, 225}, kAxis{120, 120, 120},
    kFair{190, 30, 30};
// One colour per table size (2, 3, 4 seats), the same in both panels.
constexpr Rgb kTableColours[] = {{66, 133, 244}, {244, 160, 0}, {15, 157, 88}};

// Sizes outside 2 to 4 take the nearest colour, which keeps the index inside the array: table 3
// gives index 1, table 6 gives index 2.
Rgb TableColour(int table) {
  return kTableColours[static_cast<std::size_t>(std::clamp(table - 2, 0, 2))];
}

// Pixels run row by row from the top, three bytes each in r, g, b order without padding.
// WriteChart hands this layout to the encoder as 3 channels with a stride of width * 3. The canvas
// starts white.
class Image {
 public:
  Image(int w, int h) : w_(w), h_(h), pixels_(static_cast<std::size_t>(w * h * 3), 255) {}
  int width() const { return w_; }
  int height() const { return h_; }
  const std::uint8_t* data() const { return pixels_.data(); }

  // Moves each channel towards c by the fraction alpha: 255 towards 40 at 0.5 gives 147.5, stored
  // as 148. Capping alpha at 1 keeps the result between the two colours, so it fits a byte.
  void Blend(int x, int y, Rgb c, float alpha) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || alpha <= 0) return;
    std::uint8_t* p = &pixels_[static_cast<std::size_t>((y * w_ + x) * 3)];
    const float a = std::min(alpha, 1.0f);
    p[0] = static_cast<std::uint8_t>(std::lround(p[0] + (c.r - p[0]) * a));
    p[1] = static_cast<std::uint8_t>(std::lround(p[1] + (c.g - p[1]) * a));
    p[2] = static_cast<std::uint8_t>(std::lround(p[2] + (c.b - p[2]) * a));
  }
  // Both corners are included and may come in either order. A bar for a positive value passes its
  // base row first, which is the larger y.
  void Fill(int x0, int y0, int x1, int y1, Rgb c) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Blend(x, y, c, 1);
  }
  // Dashes are counted from the image's left edge, not from x0: with dash 5, x 0 to 4 is drawn and
  // 5 to 9 is left out. Lines on neighbouring rows therefore line up.
  void HLine(int x0, int x1, int y, Rgb c, int dash = 0) {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
      if (dash == 0 || (x / dash) % 2 == 0) Blend(x, y, c, 1);
  }
  void VLine(int x, int y0, int y1, Rgb c) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) Blend(x, y, c, 1);
  }

 private:
  int w_, h_;
  std::vector<std::uint8_t> pixels_;
};

// Text through the engine's font: glyph quads laid out in a box whose top-left corner is
// (x, y) in image pixels, each quad filled from the atlas's coverage (a box filter over the
// atlas texels under each pixel, since the atlas is oversampled).
class TextPainter {
 public:
  explicit TextPainter(std::shared_ptr<engine::Font> font) : font_(std::move(font)) {}
  bool ok() const { return font_ != nullptr; }

  void Draw(Image& image, const std::string& text, float size, int x, int y, int w, int h,
            engine::TextAlignment align, Rgb colour) const {
    if (!font_) return;
    std::vector<engine::GlyphQuad> quads;
    font_->Layout(text, size, {static_cast<float>(w), static_cast<float>(h)}, align, false, quads);
    const engine::Bitmap& atlas = font_->atlas()->image();
    const float aw = static_cast<float>(atlas.width()), ah = static_cast<float>(atlas.height());
    for (const engine::GlyphQuad& q : quads) {
      const int px0 = static_cast<int>(std::floor(q.min.x)),
                px1 = static_cast<int>(std::ceil(q.max.x));
      const int py0 = static_cast<int>(std::floor(q.min.y)),
                py1 = static_cast<int>(std::ceil(q.max.y));
      const float qw = q.max.x - q.min.x, qh = q.max.y - q.min.y;
      // The mappings below divide by qw and qh, so a quad without area must be left out here.
      if (qw <= 0 || qh <= 0) continue;
      for (int py = py0; py < py1; ++py)
        for (int px = px0; px < px1; ++px) {
          // The pixel's footprint in texels (atlas rows run from the top, v up).
          const auto U = [&](float bx) {
            return (q.uvMin.x + (bx - q.min.x) / qw * (q.uvMax.x - q.uvMin.x)) * aw;
          };
          const auto V = [&](float by) {
            return (1 - (q.uvMin.y + (by - q.min.y) / qh * (q.uvMax.y - q.uvMin.y))) * ah;
          };
          const int tx0 = static_cast<int>(std::floor(U(static_cast<float>(px))));
          // At least one texel is sampled even where a pixel covers less than one.
          const int tx1 =
              std::max(tx0 + 1, static_cast<int>(std::ceil(U(static_cast<float>(px + 1)))));
          // Rows run against v, so the pixel's upper edge, py + 1, gives the first row and its
          // lower edge the end.
          const int ty0 = static_cast<int>(std::floor(V(static_cast<float>(py + 1))));
          const int ty1 = std::max(ty0 + 1, static_cast<int>(std::ceil(V(static_cast<float>(py)))));
          float sum = 0;
          int n = 0;
          for (int ty = ty0; ty < ty1; ++ty)
            for (int tx = tx0; tx < tx1; ++tx) {
              // Texels beyond the atlas count neither in the sum nor in n, so they do not dim a
              // glyph at the atlas's edge.
              if (tx < 0 || ty < 0 || tx >= atlas.width() || ty >= atlas.height()) continue;
              sum += atlas.At(tx, ty).a / 255.0f;
              ++n;
            }
          if (n == 0) continue;
          // Glyph rows count up from the bottom of the box while image rows count down: in a box
          // 18 high, py 0 lands on image row y + 17.
          image.Blend(x + px, y + (h - 1 - py), colour, sum / static_cast<float>(n));
        }
    }
  }

 private:
  std::shared_ptr<engine::Font> font_;
};

// A tick step of 1, 2 or 5 times a power of ten giving about `count` steps over `range`.
double NiceStep(double range, int count) {
  if (range <= 0) return 1;
  const double raw = range / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  // Takes the first round step not below raw. A range of 120 in 5 steps has raw 24 and power 10;
  // 20 is too small, so the step is 50.
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  return 10 * power;
}

std::string Number(double v, int decimals) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

struct Panel {
  int x0, y0, x1, y1;  // plot area in pixels
  double lo, hi;       // value range, bottom to top
  // Rows grow downwards, so lo lands on y1 and hi on y0. With a range of 0 to 1 on rows 110 to
  // 480, 0.25 gives 480 - 93 = 387. hi must differ from lo.
  int Y(double v) const {
    return y1 - static_cast<int>(std::lround((v - lo) / (hi - lo) * (y1 - y0)));
  }
};

void DrawPanel(Image& image, const TextPainter& text, const Panel& p, const std::string& heading,
               const std::vector<GroupStats>& groups, bool winShare) {
  using engine::TextAlignment;
  text.Draw(image, heading, 17, p.x0 - 50, p.y0 - 40, p.x1 - p.x0 + 50, 24, TextAlignment::Left,
            kInk);
  const double step = NiceStep(p.hi - p.lo, 5);
  // Starts at the first multiple of step not below lo. The small tolerance keeps the top tick when
  // repeated addition overshoots hi slightly.
  for (double t = std::ceil(p.lo / step) * step; t <= p.hi + 1e-9; t += step) {
    const int y = p.Y(t);
    image.HLine(p.x0, p.x1, y, std::abs(t) < 1e-9 ? kAxis : kGrid);
    const std::string label = winShare ? Number(t * 100, 0) + "%" : Number(t, step < 1 ? 1 : 0);
    text.Draw(image, label, 13, p.x0 - 56, y - 9, 50, 18, TextAlignment::Right, kInk);
  }
  image.VLine(p.x0, p.y0, p.y1, kAxis);

  // With no groups the divisor stays 1; the grid is still drawn, without bars.
  const int n = std::max<int>(1, static_cast<int>(groups.size()));
  const int slot = (p.x1 - p.x0) / n;
  // A bar takes 11/20 of its slot, up to 90 pixels: three groups on 380 pixels have slots of 126
  // and bars of 69.
  const int barWidth = std::min(90, slot * 11 / 20);
  for (int i = 0; i < static_cast<int>(groups.size()); ++i) {
    const GroupStats& g = groups[static_cast<std::size_t>(i)];
    const int cx = p.x0 + slot * i + slot / 2;
    double value = 0, low = 0, high = 0;
    if (winShare) {
      const Share s = g.WinShare();
      value = s.value, low = s.low, high = s.high;
    } else {
      const Mean m = g.ExpectedValue();
      value = m.value, low = m.low, high = m.high;
    }
    // The bar stands on zero, or on the bottom of the range if that is higher; a negative value
    // fills downwards from zero.
    image.Fill(cx - barWidth / 2, p.Y(0 > p.lo ? 0 : p.lo), cx + barWidth / 2, p.Y(value),
               TableColour(g.table));
    // The interval: a whisker with caps.
    image.VLine(cx, p.Y(low), p.Y(high), kInk);
    image.HLine(cx - 8, cx + 8, p.Y(low), kInk);
    image.HLine(cx - 8, cx + 8, p.Y(high), kInk);
    if (winShare) {
      const int fy = p.Y(g.FairWinShare());
      image.HLine(cx - barWidth / 2 - 12, cx + barWidth / 2 + 12, fy, kFair, 5);
      image.HLine(cx - barWidth / 2 - 12, cx + barWidth / 2 + 12, fy + 1, kFair, 5);
      text.Draw(image, "fair", 12, cx + barWidth / 2 + 2, fy - 18, 40, 16, TextAlignment::Left,
                kFair);
    }
    const std::string label = winShare ? Number(value * 100, 1) + "%" : Number(value, 2);
    // The label sits beyond the end of the whisker, above it for values from zero up and below it
    // for negative ones, so the two do not overlap.
    const int labelY = value >= 0 ? p.Y(std::max(high, value)) - 22 : p.Y(std::min(low, value)) + 4;
    text.Draw(image, label, 14, cx - 60, labelY, 120, 18, TextAlignment::Center, kInk);
    text.Draw(image, std::to_string(g.table) + " seats", 14, cx - 60, p.y1 + 8, 120, 18,
              TextAlignment::Center, kInk);
  }
}

}  // namespace

bool WriteChart(const std::vector<GroupStats>& groups, const std::string& title,
                const std::filesystem::path& file, std::string& error, std::string& warning) {
  constexpr int kWidth = 1000, kHeight = 560;
  Image image(kWidth, kHeight);
  std::string fontError;
  TextPainter text(engine::Font::Load(engine::Font::DefaultPath(), fontError, 20));
  if (!text.ok()) warning = "the chart has no labels: " + fontError;
  text.Draw(image, title, 19, 20, 12, kWidth - 40, 28, engine::TextAlignment::Center, kInk);

  Panel win{90, 110, 470, 480, 0, 1};
  double top = 0;
  for (const GroupStats& g : groups) top = std::max({top, g.WinShare().high, g.FairWinShare()});
  // Leaves 15 % of headroom and rounds up to a tenth: a top of 0.56 becomes 0.644, then 0.7. The
  // lower limit of 0.1 keeps the range usable when there are no groups.
  win.hi = std::min(1.0, std::max(0.1, std::ceil(top * 1.15 * 10) / 10));
  DrawPanel(image, text, win, "Win share (95% CI); dashes: the fair share 1 / table", groups, true);

  Panel ev{590, 110, 970, 480, 0, 0};
  // Starting both at 0 keeps the zero line inside the panel whatever the sign of the results.
  double lo = 0, hi = 0;
  for (const GroupStats& g : groups) {
    const Mean m = g.ExpectedValue();
    lo = std::min(lo, m.low);
    hi = std::max(hi, m.high);
  }
  // Equal ends would make Panel::Y divide by zero.
  if (hi - lo < 1e-9) hi = lo + 1;
  const double pad = (hi - lo) * 0.15;
  // Only a side that has data is padded, then both ends move out to whole steps. For -10 to 30 the
  // pad is 6, giving -16 to 36; the step is 20 and the range becomes -20 to 40.
  ev.lo = lo < 0 ? lo - pad : 0;
  ev.hi = hi > 0 ? hi + pad : 0;
  const double step = NiceStep(ev.hi - ev.lo, 5);
  ev.lo = std::floor(ev.lo / step) * step;
  ev.hi = std::ceil(ev.hi / step) * step;
  DrawPanel(image, text, ev, EvHeading(groups), groups, false);

  if (!stbi_write_png(file.string().c_str(), image.width(), image.height(), 3, image.data(),
                      image.width() * 3)) {
    error = "cannot write the chart '" + file.string() + "'";
    return false;
  }
  return true;
}

}  // namespace duel_sim
