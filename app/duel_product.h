#pragma once
// What the duel's programs tell the engine about the game: its name (analytics, the default
// data folder, the window title) and its store identifier. The content folder is the engine's
// default, "content" beside the program (the build links game/assets there; the browser's
// bundle carries it as /content).
#include "engine/core/world.h"

namespace duel_app {

inline constexpr const char* kProductName = "Revolver Duel";
inline constexpr const char* kIdentifier = "com.tessaly.revolverduel";

/// World options naming the duel; the caller adds the seed and folders.
inline engine::WorldOptions DuelWorldOptions() {
  engine::WorldOptions o;
  o.productName = kProductName;
  o.identifier = kIdentifier;
  return o;
}

}  // namespace duel_app
