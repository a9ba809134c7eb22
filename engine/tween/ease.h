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

/// Readable name ("OutQuad"), for logs and tools.
const char* EaseName(Ease ease);

}  // namespace engine
