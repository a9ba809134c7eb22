/*
 * Queues posted pointer and key events, then folds each batch into down and up edges plus held
 * flags that persist between calls.
 */
#include "engine/core/input.h"

namespace engine {

void Input::PostPointer(PointerEvent::Type type, Vec2 screenPosition, int pointerId) {
  queued_.push_back({type, screenPosition, pointerId});
}

void Input::PostKey(Key key, bool down) {
  queuedKeys_.push_back({key, down});
}

void Input::OnInput(World&) {
  down_.fill(false);
  up_.fill(false);
  pointerDown_ = pointerUp_ = false;
  // The swap keeps this batch readable through pointerEvents() until the next call.
  frameEvents_.swap(queued_);
  queued_.clear();
  for (auto& e : frameEvents_) {
    if (e.pointerId != 0) continue;
    pointerPosition_ = e.position;
    if (e.type == PointerEvent::Type::Down) {
      pointerDown_ = true;
      pointerHeld_ = true;
    } else if (e.type == PointerEvent::Type::Up) {
      pointerUp_ = true;
      pointerHeld_ = false;
    }
  }
  for (auto& k : queuedKeys_) {
    std::size_t i = Index(k.key);
    if (i >= kKeys) continue;
    // Edges need a change of held state, so a repeated press sets nothing new.
    if (k.down && !held_[i]) down_[i] = true;
    if (!k.down && held_[i]) up_[i] = true;
    held_[i] = k.down;
  }
  queuedKeys_.clear();
}

}  // namespace engine
