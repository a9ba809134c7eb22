#pragma once
// Graphic: the base of every drawn user-interface element (images, texts). It has a colour, a
// tint that the control owning it applies (a pressed or disabled button), and the flag that
// makes it a target of pointer hits. A graphic is drawn and hit only while it is active and
// enabled inside an enabled canvas.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  /// Changes only the alpha of the colour (fades).
  void SetAlpha(float a) { color_.a = a; }

  /// Hit by pointers (and so blocking what lies below it); a transparent graphic still is.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  /// Multiplied into the colour when drawn; set by the control that owns the graphic.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  /// The colour as drawn: colour times tint.
  Color drawColor() const;

  /// The element's rectangle (added to the object when it has none yet).
  RectTransform& rectTransform() const;
  /// The canvas it is drawn in, or nullptr outside every canvas.
  Canvas* canvas() const;

  void OnCreate() override;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine
