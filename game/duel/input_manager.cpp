/*
 * Polls the keyboard and acts only in the frame where R goes down, so holding R does not repeat
 * the reset; Shift merely has to be held at that moment.
 */
#include "game/duel/input_manager.h"

#include "engine/core/world.h"
#include "game/duel/game_manager.h"

void InputManager::OnUpdate() {
  const engine::Input& input = world().Service<engine::Input>();
  if (!input.GetKeyDown(engine::Key::R)) return;
  TessalySDKSlim::GameManager* game = TessalySDKSlim::GameManager::Instance();
  if (!game) return;
  if (input.GetKey(engine::Key::LeftShift)) {
    game->ResetLevel();
  } else {
    game->ResetGame();
  }
}
