#pragma once
// Input state of one world. The platform backend (window, the headless bot) posts pointer and
// key events; at the input step of the next frame they become this frame's state, and the UI
// event system reads the pointer events from here. Screen coordinates are pixels with the
// origin at the bottom-left corner, y up.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

enum class Key {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Space,
  Enter,
  Escape,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  LeftShift,
  RightShift,
  Count
};

struct PointerEvent {
  enum class Type { Down, Up, Move };
  Type type = Type::Down;
  Vec2 position;  // screen pixels, bottom-left origin
  int pointerId = 0;
};

class Input : public WorldSystem {
 public:
  explicit Input(World& world) : world_(&world) {}

  /// Queues a pointer event for the next frame (thread: main).
  void PostPointer(PointerEvent::Type type, Vec2 screenPosition, int pointerId = 0);
  /// Queues a key change for the next frame.
  void PostKey(Key key, bool down);

  bool GetKeyDown(Key k) const { return down_[Index(k)]; }
  bool GetKey(Key k) const { return held_[Index(k)]; }
  bool GetKeyUp(Key k) const { return up_[Index(k)]; }
  /// The primary pointer (mouse button 0 / first touch).
  bool GetPointerDown() const { return pointerDown_; }
  bool GetPointer() const { return pointerHeld_; }
  bool GetPointerUp() const { return pointerUp_; }
  Vec2 pointerPosition() const { return pointerPosition_; }
  /// The pointer events that arrived for this frame, in order.
  const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }

  void OnInput(World&) override;
  int SystemOrder() const override { return -1000; }

 private:
  static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

  World* world_;
  struct KeyEvent {
    Key key;
    bool down;
  };
  std::vector<PointerEvent> queued_, frameEvents_;
  std::vector<KeyEvent> queuedKeys_;
  std::array<bool, kKeys> down_{}, held_{}, up_{};
  bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
  Vec2 pointerPosition_;
};

}  // namespace engine
