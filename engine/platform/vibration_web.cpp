// The browser's vibration: navigator.vibrate, where the browser has it.
#include <emscripten/emscripten.h>

#include "engine/platform/vibration.h"

namespace {

// Hands the pattern (`count` milliseconds at `pattern`) to navigator.vibrate; 1 when the
// browser took it. Chromium refuses, with a console line, until the page has had a user
// activation, so a page nobody has touched yet (the bot playing alone) asks nothing.
// clang-format off: the body is JavaScript
EM_JS(int, WebVibrate, (const int* pattern, int count), {
  if (typeof navigator == "undefined" || typeof navigator.vibrate != "function") return 0;
  if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return 0;
  const ms = [];
  for (let i = 0; i < count; ++i) ms.push(HEAP32[(pattern >> 2) + i]);
  try {
    return navigator.vibrate(ms) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
// clang-format on

}  // namespace

namespace engine {

bool VibrateDevice(std::span<const int> patternMs) {
  if (patternMs.empty()) return false;
  return WebVibrate(patternMs.data(), static_cast<int>(patternMs.size())) != 0;
}

}  // namespace engine
