#pragma once
// Image: a rectangle filled with a solid colour or a texture, optionally cut down to a fraction
// of itself (a progress bar, a timer ring). The visible shape is given in the rectangle's unit
// square so that a renderer only maps it onto the rectangle's corners.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Where the fill starts, per fill method (the value of fillOrigin).
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin360 { Bottom, Right, Top, Left };

  /// The texture's asset name; empty draws a solid colour.
  const std::string& texture() const { return texture_; }
  void SetTexture(std::string name) { texture_ = std::move(name); }

  /// Only a Filled image uses the fill settings; a Simple one is always whole.
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  /// An Origin* value of the fill method, as an integer.
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  void SetFillOrigin(OriginHorizontal o) { fillOrigin_ = static_cast<int>(o); }
  void SetFillOrigin(OriginVertical o) { fillOrigin_ = static_cast<int>(o); }
  void SetFillOrigin(Origin360 o) { fillOrigin_ = static_cast<int>(o); }
  /// Radial fills sweep clockwise (true) or counter-clockwise from the origin.
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }
  /// The visible fraction, 0..1.
  float fillAmount() const { return fillAmount_; }
  /// Clamped to 0..1 (a non-number counts as 0).
  void SetFillAmount(float amount);

  /// Appends the visible part as triangles (three points each) in the unit square of the
  /// rectangle: (0,0) lower-left, (1,1) upper-right. Nothing for an empty fill.
  void BuildShape(std::vector<Vec2>& triangles) const;

 private:
  std::string texture_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
};

}  // namespace engine
