#pragma once
// The pointer events that the UI event system delivers to components. A component that wants
// them derives from Component and PointerHandler. The event system looks for handlers from the
// topmost hit element upwards: the first object with an active, enabled handler receives the
// press and keeps it; the release goes to that object (wherever the pointer is then), and the
// click follows when the pointer is released over the same object.
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class SceneObject;

struct PointerEventData {
  int pointerId = 0;
  /// Screen pixels, origin bottom-left.
  Vec2 position;
  /// Where the press of this pointer happened.
  Vec2 pressPosition;
  /// Movement since this pointer's previous event.
  Vec2 delta;
  /// The topmost element under the pointer at this event (none over no element).
  Ref<SceneObject> hitObject;
  /// The object that received the press (none when the press hit no handler).
  Ref<SceneObject> pressObject;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  /// Press and release on this object.
  virtual void OnPointerClick(const PointerEventData&) {}
  /// The pointer moved while this object holds its press.
  virtual void OnDrag(const PointerEventData&) {}
};

}  // namespace engine
