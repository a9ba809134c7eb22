#pragma once
// Fonts for the UI's texts: a TrueType file whose glyphs are baked once into an atlas texture
// (white, coverage in alpha), and the layout of a string inside a rectangle. Layout needs no
// graphics API, so every backend draws the same glyphs.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"

namespace engine {

/// One glyph placed by Font::Layout: a rectangle in the layout box (pixels, y up) and the part
/// of the atlas it shows (texture coordinates, v up).
struct GlyphQuad {
  Vec2 min, max;
  Vec2 uvMin, uvMax;
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Reads a TrueType file and bakes Latin-1 and a few symbols at `bakeSize` pixels per line;
  /// nullptr with `error` set when the file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::filesystem::path& file, std::string& error,
                                    float bakeSize = 64);
  /// The font used when a text names none: DejaVu Sans Bold (ENGINE_FONT overrides the path).
  static std::filesystem::path DefaultPath();

  /// The atlas: white pixels, glyph coverage in alpha.
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }

  /// Lays `utf8` out in a box of `box` pixels (origin lower-left) with lines `size` pixels
  /// apart, placed by `alignment`; with `wordWrap` lines break at spaces to fit the box's
  /// width (a word longer than the width keeps a line of its own). Appends the glyphs.
  void Layout(std::string_view utf8, float size, Vec2 box, TextAlignment alignment, bool wordWrap,
              std::vector<GlyphQuad>& out) const;
  /// Width of the widest line and height of all lines, as Layout would place them.
  Vec2 Measure(std::string_view utf8, float size, float wrapWidth = 0) const;

 private:
  struct Impl;
  Font();

 public:
  /// A line of a broken text: the run [begin, end) of its decoded characters, and its width.
  struct LineSpan {
    std::size_t begin, end;
    float width;
  };

 private:
  // The lines of `utf8`, into this thread's scratch (valid until the next call).
  const std::vector<LineSpan>& BreakLines(std::string_view utf8, float size, float wrapWidth) const;
  float Advance(char32_t c, char32_t next, float size) const;

  std::unique_ptr<Impl> impl_;
  std::shared_ptr<Texture> atlas_;
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view s);

}  // namespace engine
