#pragma once
// The page's safe area: how far in from each edge of the page the display is covered or cut away
// (a notch, rounded corners, a home bar), as the browser's `env(safe-area-inset-*)` tells a page
// with `viewport-fit=cover`. A hidden element of our own, padded by those four values, is read
// whenever the page changes size or the phone turns (the values change with the orientation);
// tests that need insets a headless browser has none of can style `#game-safe-area`'s padding
// themselves. A browser without safe-area insets reads zero.
#include "engine/core/world.h"

namespace engine::web {

/// Adds the element and starts following it (once per page; later calls do nothing).
void WatchSafeArea();
/// The insets now, in screen pixels: the CSS pixels times the screen's pixels per CSS pixel
/// along each axis.
ScreenInsets SafeAreaInsets(double pixelsPerCssX, double pixelsPerCssY);

}  // namespace engine::web
