/*
 * Bakes a TrueType file into a glyph atlas and turns strings into textured rectangles, using
 * stb_truetype. Load does the baking once; later calls only read the result and scale it from the
 * bake size to the size asked for. A text is decoded, broken into lines and then placed, with the
 * characters and line spans held in a per-thread scratch. Measuring and placing share the same
 * line breaker and advances, so their widths agree.
 */
#include "engine/render/font.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine {

namespace {

struct Range {
  char32_t first;
  int count;
};
// Printable ASCII, Latin-1, and the symbols a game's texts tend to use. The browser build
// ships the font cut to these code points (WEB_FONT_UNICODES in cmake/web.cmake): keep both
// lists the same.
constexpr Range kRanges[] = {{0x20, 95},  {0xA0, 96},  {0x2013, 2}, {0x2018, 3}, {0x201C, 3},
                             {0x2022, 1}, {0x2026, 1}, {0x20AC, 1}, {0xFFFD, 1}};

}  // namespace

struct Font::Impl {
  // stbtt_fontinfo keeps a pointer into these bytes instead of a copy, so they must stay unchanged
  // and in place as long as info is used.
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info{};
  float bakeSize = 64;
  float ascent = 0;  // at bake size, pixels above the baseline
  int atlasW = 0, atlasH = 0;
  // Parallel to kRanges: chars[r][i] is the glyph of code point kRanges[r].first + i, measured at
  // bake size.
  std::vector<std::vector<stbtt_packedchar>> chars;  // per range

  // Scans the ranges in turn: U+00E9 misses the first and lands in the second at index 0xE9 - 0xA0
  // = 73. Needs chars filled by Load.
  const stbtt_packedchar* Find(char32_t c) const {
    for (std::size_t r = 0; r < std::size(kRanges); ++r) {
      char32_t first = kRanges[r].first;
      if (c >= first && c < first + static_cast<char32_t>(kRanges[r].count))
        return &chars[r][c - first];
    }
    return nullptr;
  }
  // Relies on U+FFFD being in kRanges; without it an unknown character would have no glyph and no
  // width.
  const stbtt_packedchar* FindOrReplacement(char32_t c) const {
    if (auto* p = Find(c)) return p;
    return Find(0xFFFD);
  }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::filesystem::path Font::DefaultPath() {
  if (const char* env = std::getenv("ENGINE_FONT"); env && *env) return env;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error,
                                 float bakeSize) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open font file " + file.string();
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  Impl& d = *font->impl_;
  d.ttf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  int offset = stbtt_GetFontOffsetForIndex(d.ttf.data(), 0);
  if (d.ttf.size() < 12 || offset < 0 || !stbtt_InitFont(&d.info, d.ttf.data(), offset)) {
    error = "not a TrueType font: " + file.string();
    return nullptr;
  }
  d.bakeSize = bakeSize;
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&d.info, &asc, &desc, &gap);
  // stb scales so that ascent minus descent spans the pixel height: with asc 1600, desc -400 and a
  // bake size of 64 the scale is 0.032 and the ascent 51.2 pixels.
  d.ascent = static_cast<float>(asc) * stbtt_ScaleForPixelHeight(&d.info, bakeSize);

  // Grow the atlas until every glyph fits.
  std::vector<unsigned char> alpha;
  // Tries sides 512, 1024, 2048 and 4096. Each try rebuilds the bitmap and the glyph tables,
  // because a failed packing can leave them partly filled.
  for (int side = 512; side <= 4096; side *= 2) {
    d.atlasW = d.atlasH = side;
    alpha.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    d.chars.assign(std::size(kRanges), {});
    std::vector<stbtt_pack_range> ranges;
    for (std::size_t r = 0; r < std::size(kRanges); ++r) {
      d.chars[r].resize(static_cast<std::size_t>(kRanges[r].count));
      stbtt_pack_range pr{};
      pr.font_size = bakeSize;
      pr.first_unicode_codepoint_in_range = static_cast<int>(kRanges[r].first);
      pr.num_chars = kRanges[r].count;
      pr.chardata_for_range = d.chars[r].data();
      ranges.push_back(pr);
    }
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, alpha.data(), side, side, 0, 2, nullptr)) break;
    // Glyphs are rasterised at twice the width, so atlas widths are not glyph widths; Layout takes
    // quad sizes from the offsets instead.
    stbtt_PackSetOversampling(&pc, 2, 1);
    int ok =
        stbtt_PackFontRanges(&pc, d.ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pc);
    if (ok) {
      Bitmap atlas(side, side, {255, 255, 255, 0});
      for (std::size_t i = 0; i < alpha.size(); ++i) atlas.pixels()[i * 4 + 3] = alpha[i];
      font->atlas_ = std::make_shared<Texture>(std::move(atlas));
      font->atlas_->name = "font:" + file.filename().string();
      font->atlas_->SetWrap(TextureWrap::Clamp);
      return font;
    }
  }
  error = "font glyphs do not fit an atlas: " + file.string();
  return nullptr;
}

// The baked advance is in bake-size pixels (32 at bake size 64 becomes 8 at size 16), while
// kerning comes in font units and needs its own scale. A next of 0 marks the line's end and skips
// kerning.
float Font::Advance(char32_t c, char32_t next, float size) const {
  const stbtt_packedchar* g = impl_->FindOrReplacement(c);
  float adv = g ? g->xadvance * size / impl_->bakeSize : 0;
  if (next) {
    int kern =
        stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(c), static_cast<int>(next));
    adv += static_cast<float>(kern) * stbtt_ScaleForPixelHeight(&impl_->info, size);
  }
  return adv;
}

namespace {
// One thread's scratch for breaking texts into lines (a world and its fonts' layouts stay on
// one thread; fonts may be shared between worlds): a text that is laid out again allocates
// nothing once these have grown.
struct LineScratch {
  std::u32string text;
  std::vector<Font::LineSpan> lines;
};
LineScratch& Scratch() {
  thread_local LineScratch scratch;
  return scratch;
}

void DecodeUtf8Into(std::string_view s, std::u32string& out);
}  // namespace

// Splits at newlines, then wraps each paragraph. The next call on this thread, from any font,
// overwrites the result.
const std::vector<Font::LineSpan>& Font::BreakLines(std::string_view utf8, float size,
                                                    float wrapWidth) const {
  LineScratch& scratch = Scratch();
  std::u32string& all = scratch.text;
  DecodeUtf8Into(utf8, all);
  std::erase(all, U'\r');  // dropped from every paragraph (none is a line break)
  std::vector<LineSpan>& lines = scratch.lines;
  lines.clear();
  // Each line is a run of the text: words joined by the spaces between them.
  auto width = [&](std::size_t from, std::size_t to) {
    float w = 0;
    for (std::size_t i = from; i < to; ++i) w += Advance(all[i], i + 1 < to ? all[i + 1] : 0, size);
    return w;
  };
  std::size_t start = 0;
  // The <= gives an empty text one empty line, and a text ending in a newline a last empty one:
  // after "a" and a newline, start is 2, equal to the size.
  while (start <= all.size()) {
    std::size_t end = all.find(U'\n', start);
    if (end == std::u32string::npos) end = all.size();
    if (wrapWidth <= 0) {
      lines.push_back({start, end, width(start, end)});
    } else {
      // Greedy: add words while the line still fits.
      std::size_t lineFrom = start, lineTo = start;
      std::size_t i = start;
      bool any = false;
      while (i < end) {
        std::size_t sp = all.find(U' ', i);
        if (sp == std::u32string::npos || sp > end) sp = end;
        // The candidate is the line with this word: the run from the line's start to the
        // word's end.
        if (any && width(lineFrom, sp) > wrapWidth + 0.01f) {
          // Ends at the previous word, so the space at the break belongs to neither line. The any
          // flag lets a first word through however wide it is.
          lines.push_back({lineFrom, lineTo, width(lineFrom, lineTo)});
          lineFrom = i;
        }
        lineTo = sp;
        any = true;
        i = sp + 1;
      }
      lines.push_back({lineFrom, lineTo, width(lineFrom, lineTo)});
    }
    start = end + 1;
  }
  return lines;
}

Vec2 Font::Measure(std::string_view utf8, float size, float wrapWidth) const {
  const auto& lines = BreakLines(utf8, size, wrapWidth);
  float w = 0;
  for (auto& l : lines) w = std::max(w, l.width);
  return {w, static_cast<float>(lines.size()) * size};
}

void Font::Layout(std::string_view utf8, float size, Vec2 box, TextAlignment alignment,
                  bool wordWrap, std::vector<GlyphQuad>& out) const {
  if (size <= 0 || utf8.empty()) return;
  const auto& lines = BreakLines(utf8, size, wordWrap ? box.x : 0);
  // Must follow BreakLines, which fills this text; the line spans index into it.
  const std::u32string& text = Scratch().text;
  const float k = size / impl_->bakeSize;
  const float total = static_cast<float>(lines.size()) * size;
  int col = 0, row = 0;  // 0 left/top, 1 centre, 2 right/bottom
  switch (alignment) {
    case TextAlignment::TopLeft:
      col = 0;
      row = 0;
      break;
    case TextAlignment::Top:
      col = 1;
      row = 0;
      break;
    case TextAlignment::TopRight:
      col = 2;
      row = 0;
      break;
    case TextAlignment::Left:
      col = 0;
      row = 1;
      break;
    case TextAlignment::Center:
      col = 1;
      row = 1;
      break;
    case TextAlignment::Right:
      col = 2;
      row = 1;
      break;
    case TextAlignment::BottomLeft:
      col = 0;
      row = 2;
      break;
    case TextAlignment::Bottom:
      col = 1;
      row = 2;
      break;
    case TextAlignment::BottomRight:
      col = 2;
      row = 2;
      break;
  }
  // Top edge of the text block, y up. For a box 100 high and two lines of size 20 it is 100 at the
  // top, 70 centred and 40 at the bottom.
  float top = row == 0 ? box.y : row == 1 ? (box.y + total) * 0.5f : total;
  const float aw = static_cast<float>(impl_->atlasW), ah = static_cast<float>(impl_->atlasH);
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const LineSpan& line = lines[li];
    float baseline = top - static_cast<float>(li) * size - impl_->ascent * k;
    float x = col == 0 ? 0 : col == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      char32_t c = text[i];
      const stbtt_packedchar* g = impl_->FindOrReplacement(c);
      if (g && g->x1 > g->x0 && c != U' ') {
        GlyphQuad q;
        // The offsets grow downwards from the baseline and the box's y upwards, so yoff2, the
        // lower edge, gives the minimum; v is flipped to match.
        q.min = {x + g->xoff * k, baseline - g->yoff2 * k};
        q.max = {x + g->xoff2 * k, baseline - g->yoff * k};
        q.uvMin = {static_cast<float>(g->x0) / aw, 1 - static_cast<float>(g->y1) / ah};
        q.uvMax = {static_cast<float>(g->x1) / aw, 1 - static_cast<float>(g->y0) / ah};
        out.push_back(q);
      }
      // The same advance and kerning as in the line's width, or centred and right-aligned lines
      // would be off.
      x += Advance(c, i + 1 < line.end ? text[i + 1] : 0, size);
    }
  }
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  DecodeUtf8Into(s, out);
  return out;
}

namespace {
// The lead byte gives the length and the top bits; each following byte shifts in six more. E2 82
// AC starts with 2, becomes 0x82, then U+20AC.
void DecodeUtf8Into(std::string_view s, std::u32string& out) {
  out.clear();
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? b : static_cast<char32_t>(b & (0x3F >> extra));
    bool bad = false;
    for (int k = 1; k <= extra; ++k) {
      auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((n & 0xC0) != 0x80) {
        bad = true;
        break;
      }
      c = (c << 6) | (n & 0x3F);
    }
    // Only the lead byte is skipped, so a valid character right after a broken sequence is still
    // read.
    if (bad) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
}
}  // namespace

}  // namespace engine
