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

 private:
  std::string text_;
  std::string font_;
  float fontSize_ = 36;
  TextAlignment alignment_ = TextAlignment::TopLeft;
  bool wordWrap_ = true;
  bool bold_ = false;
};

}  // namespace engine
