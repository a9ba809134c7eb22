/*
 * Turns the browser's safe-area padding into insets the engine can use. WatchSafeArea sets up a
 * probe element and listeners that refresh a cached reading on the Module object; SafeAreaInsets
 * only scales that cache, so asking for it does not make the browser compute styles. Until
 * WatchSafeArea has run, the insets come out as zero.
 */
#include "engine/backends/web/web_safe_area.h"

#include <emscripten/emscripten.h>

namespace engine::web {

namespace {

// The bodies are JavaScript. Module.gameSafeArea holds the last reading in CSS pixels.
// clang-format off
EM_JS(void, WatchSafeAreaJs, (), {
  if (Module.gameSafeArea) return;
  const probe = document.createElement("div");
  probe.id = "game-safe-area";
  probe.setAttribute("aria-hidden", "true");
  probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;" +
      "pointer-events:none;padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) " +
      "env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)";
  document.body.appendChild(probe);
  const area = Module.gameSafeArea = {left: 0, right: 0, top: 0, bottom: 0};
  const px = (v) => { const n = parseFloat(v); return n > 0 && isFinite(n) ? n : 0; };
  area.read = () => {
    const s = getComputedStyle(probe);
    area.left = px(s.paddingLeft);
    area.right = px(s.paddingRight);
    area.top = px(s.paddingTop);
    area.bottom = px(s.paddingBottom);
  };
  area.read();
  addEventListener("resize", area.read);
  addEventListener("orientationchange", area.read);
  if (window.visualViewport) visualViewport.addEventListener("resize", area.read);
});

// The side number indexes left, right, top, bottom in that order, and SafeAreaInsets relies on it.
EM_JS(double, SafeAreaInsetJs, (int side), {
  const a = Module.gameSafeArea;
  return a ? [a.left, a.right, a.top, a.bottom][side] : 0;
});
// clang-format on

}  // namespace

// Needs document.body to exist, since the probe is appended to it.
void WatchSafeArea() {
  WatchSafeAreaJs();
}

// Left and right scale by the x ratio, top and bottom by the y ratio: 44 CSS pixels at the top
// with pixelsPerCssY 3 give 132.
ScreenInsets SafeAreaInsets(double pixelsPerCssX, double pixelsPerCssY) {
  return {static_cast<float>(SafeAreaInsetJs(0) * pixelsPerCssX),
          static_cast<float>(SafeAreaInsetJs(1) * pixelsPerCssX),
          static_cast<float>(SafeAreaInsetJs(2) * pixelsPerCssY),
          static_cast<float>(SafeAreaInsetJs(3) * pixelsPerCssY)};
}

}  // namespace engine::web
