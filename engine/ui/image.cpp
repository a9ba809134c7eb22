#include "engine/ui/image.h"

#include <cmath>

namespace engine {

namespace {

void Quad(std::vector<Vec2>& out, float x0, float y0, float x1, float y1) {
  out.insert(out.end(), {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}});
  out.insert(out.end(), {Vec2{x0, y0}, Vec2{x1, y1}, Vec2{x0, y1}});
}

// Where a ray from the centre at `degrees` (counter-clockwise from +x) leaves the unit square.
Vec2 OnSquare(float degrees) {
  float a = degrees * kDeg2Rad;
  float dx = std::cos(a), dy = std::sin(a);
  float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {Clamp01(0.5f + dx * k), Clamp01(0.5f + dy * k)};
}

}  // namespace

void Image::SetFillAmount(float amount) {
  fillAmount_ = amount >= 0 ? Clamp01(amount) : 0.0f;  // NaN fails the test and counts as 0
}

void Image::BuildShape(std::vector<Vec2>& out) const {
  if (type_ == Type::Simple || fillAmount_ >= 1) {
    Quad(out, 0, 0, 1, 1);
    return;
  }
  float a = fillAmount_;
  if (a <= 0) return;
  switch (fillMethod_) {
    case FillMethod::Horizontal:
      if (fillOrigin_ == static_cast<int>(OriginHorizontal::Right)) {
        Quad(out, 1 - a, 0, 1, 1);
      } else {
        Quad(out, 0, 0, a, 1);
      }
      return;
    case FillMethod::Vertical:
      if (fillOrigin_ == static_cast<int>(OriginVertical::Top)) {
        Quad(out, 0, 1 - a, 1, 1);
      } else {
        Quad(out, 0, 0, 1, a);
      }
      return;
    case FillMethod::Radial360: {
      static constexpr float kStart[] = {-90, 0, 90, 180};  // bottom, right, top, left
      int o = fillOrigin_ >= 0 && fillOrigin_ < 4 ? fillOrigin_ : 0;
      float start = kStart[o];
      float sign = fillClockwise_ ? -1.0f : 1.0f;  // clockwise on a y-up screen
      float sweep = a * 360.0f;
      // The swept outline: the start, every corner passed, the end; fanned from the centre.
      std::vector<Vec2> rim{OnSquare(start)};
      for (float corner = 45; corner < sweep; corner += 90)
        rim.push_back(OnSquare(start + sign * corner));
      rim.push_back(OnSquare(start + sign * sweep));
      const Vec2 c{0.5f, 0.5f};
      for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        // Counter-clockwise triangles whichever way the fill sweeps.
        if (fillClockwise_) {
          out.insert(out.end(), {c, rim[i + 1], rim[i]});
        } else {
          out.insert(out.end(), {c, rim[i], rim[i + 1]});
        }
      }
      return;
    }
  }
}

}  // namespace engine
