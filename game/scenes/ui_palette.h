#pragma once
// The colours of the duel's screens and of the SDK's windows over them (ads, rate-us,
// promotion), in one place so that a window opened over the HUD matches it.
#include "engine/core/math.h"

namespace content::UiPalette {

// Readable at arm's length (WCAG 2's contrast ratios, checked by tests/game/scenes): light
// texts on the dark panels and backdrops, dark captions on light buttons, so that a caption
// reads on its button (4.5:1) and the button stands out from the dark panel or dimmed table
// around it (3:1); no colour could do both with light captions on mid-tone buttons.

inline constexpr engine::Color Gold{1.0f, 0.8f, 0.2f, 1};
inline constexpr engine::Color Cream{0.98f, 0.94f, 0.85f, 1};
inline constexpr engine::Color Green{0.2f, 0.65f, 0.3f, 1};
inline constexpr engine::Color Red{0.75f, 0.2f, 0.18f, 1};
inline constexpr engine::Color Wood{0.45f, 0.3f, 0.18f, 1};
inline constexpr engine::Color Steel{0.35f, 0.35f, 0.38f, 1};
inline constexpr engine::Color Dark{0.08f, 0.06f, 0.05f, 1};
/// A button's caption, on the button colours below.
inline constexpr engine::Color Ink{0.1f, 0.07f, 0.05f, 1};
/// Button colours: go on (start, claim, a switch that is on), go back or lower (minus), the
/// quieter choices (next level, try again), and a switch that is off.
inline constexpr engine::Color GoButton{0.45f, 0.82f, 0.45f, 1};
inline constexpr engine::Color BackButton{0.96f, 0.5f, 0.44f, 1};
inline constexpr engine::Color QuietButton{0.86f, 0.7f, 0.48f, 1};
inline constexpr engine::Color OffButton{0.66f, 0.66f, 0.7f, 1};
/// Red that reads on the dark: the lost screen's title.
inline constexpr engine::Color Alarm{1.0f, 0.42f, 0.36f, 1};
/// The loading screen's backdrop.
inline constexpr engine::Color Background{0.16f, 0.11f, 0.08f, 1};
inline constexpr engine::Color BillGreen{0.45f, 0.7f, 0.4f, 1};
/// The dummy ad screens' backdrop.
inline constexpr engine::Color AdBlue{0.08f, 0.2f, 0.42f, 1};

/// Shade over the game behind a HUD screen, and a HUD screen's panel.
inline constexpr engine::Color Dim{0, 0, 0, 0.55f};
inline constexpr engine::Color Panel{0.12f, 0.09f, 0.07f, 0.92f};
/// The same for the SDK's windows, a little denser: they open over a HUD screen.
inline constexpr engine::Color WindowDim{0, 0, 0, 0.6f};
inline constexpr engine::Color WindowPanel{0.12f, 0.09f, 0.07f, 0.95f};

}  // namespace content::UiPalette
