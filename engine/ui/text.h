#pragma once
// Text: a string drawn inside the element's rectangle (the interface's text-rendering
// component). Sizes are in canvas units; the renderer multiplies them by the canvas's scale.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignment {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight
};

/// A darker copy of the glyphs drawn under a text, so that it reads over a busy picture.
struct TextEffect {
  enum class Style { None, Shadow, Outline };
  Style style = Style::None;
  /// Its alpha is multiplied by the text's drawn alpha, so the effect fades with the text.
  Color color{0, 0, 0, 0.85f};
  /// In canvas units. Shadow: the copy's offset (x right, y up). Outline: its thickness
  /// sideways (x) and up and down (y); the copies go all the way round.
  Vec2 distance{4, -4};
};

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  /// Height of a line in canvas units (kept above 0).
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a) { alignment_ = a; }
  /// The font's asset name; empty uses the default font.
  const std::string& font() const { return font_; }
  void SetFont(std::string name) { font_ = std::move(name); }
  /// Break lines at the rectangle's width (otherwise lines run past it).
  bool wordWrap() const { return wordWrap_; }
  void SetWordWrap(bool on) { wordWrap_ = on; }
  bool bold() const { return bold_; }
  void SetBold(bool on) { bold_ = on; }
  /// The shadow or outline drawn under the glyphs (none by default).
  const TextEffect& effect() const { return effect_; }
  void SetEffect(TextEffect e) { effect_ = e; }

 private:
  std::string text_;
  std::string font_;
  float fontSize_ = 36;
  TextAlignment alignment_ = TextAlignment::TopLeft;
  bool wordWrap_ = true;
  bool bold_ = false;
  TextEffect effect_;
};

}  // namespace engine
