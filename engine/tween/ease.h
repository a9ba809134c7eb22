#pragma once
// Easing curves: each maps the linear progress of a cycle (0..1) to the eased progress
// (0 at 0, 1 at 1; Back and Elastic overshoot in between).
#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
  Unset,  // use the tween system's default ease
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// A custom easing curve: progress 0..1 in, eased progress out.
using EaseFunction = float (*)(float);

/// The eased progress of `ease` at linear progress `t` (clamped to 0..1). Unset acts as Linear.
float EaseValue(Ease ease, float t);

namespace ease_detail {
// The power curves t^n, shared by EaseValue and EaseValueInline so both give the same bits.
inline float Pow(float b, int e) {
  float r = 1;
  for (int i = 0; i < e; ++i) r *= b;
  return r;
}
inline float PowIn(float t, int n) {
  return Pow(t, n);
}
inline float PowOut(float t, int n) {
  return 1 - Pow(1 - t, n);
}
inline float PowInOut(float t, int n) {
  return t < 0.5f ? 0.5f * Pow(2 * t, n) : 1 - 0.5f * Pow(2 - 2 * t, n);
}
}  // namespace ease_detail

/// EaseValue, with Linear and the quadratic and cubic curves computed in the caller (for loops
/// stepping many tweens); the other curves go through EaseValue. The same value for every ease.
inline float EaseValueInline(Ease ease, float t) {
  using namespace ease_detail;
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
    case Ease::InQuad:
    case Ease::OutQuad:
    case Ease::InOutQuad:
    case Ease::InCubic:
    case Ease::OutCubic:
    case Ease::InOutCubic:
      break;
    default:
      return EaseValue(ease, t);
  }
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::InQuad:
      return PowIn(t, 2);
    case Ease::OutQuad:
      return PowOut(t, 2);
    case Ease::InOutQuad:
      return PowInOut(t, 2);
    case Ease::InCubic:
      return PowIn(t, 3);
    case Ease::OutCubic:
      return PowOut(t, 3);
    case Ease::InOutCubic:
      return PowInOut(t, 3);
    default:
      return t;
  }
}

/// Readable name ("OutQuad"), for logs and tools.
const char* EaseName(Ease ease);

}  // namespace engine
