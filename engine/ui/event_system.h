#pragma once
// The UI event system: a world service stepped at the input step, right after Input. Every
// pointer event of the frame is hit-tested against the canvases, and presses, releases, clicks
// and drags are delivered to PointerHandler components (see pointer_handler.h).
//
// Hit order: the canvas layer with the highest sort order first (among equal ones, the later
// canvas), then inside a layer the element drawn last (children over parents, later siblings
// over earlier ones). Inactive objects, disabled graphics and canvases, and graphics that are
// not raycast targets are never hit. The topmost hit blocks everything below it, whether or not
// it (or an object above it) handles pointers.
#include <vector>

#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Canvas;
class Graphic;
class Input;

struct UiHit {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the layer the graphic is drawn in
};

class EventSystem : public WorldSystem {
 public:
  explicit EventSystem(World& world);

  /// Switched off, pointer events are not delivered; presses held are released (no click).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);

  /// Every raycast-target graphic under the screen point, topmost first.
  std::vector<UiHit> RaycastAll(Vec2 screenPoint) const;
  /// The topmost raycast-target graphic under the point, or nullptr.
  Graphic* TopmostAt(Vec2 screenPoint) const;
  /// The object whose handlers a press at the point would reach, or nullptr (nothing hit, or
  /// the topmost hit has no active handler on it or above it).
  SceneObject* HandlerObjectAt(Vec2 screenPoint) const;
  /// Some raycast target lies under the point.
  bool IsPointOverUI(Vec2 screenPoint) const { return TopmostAt(screenPoint) != nullptr; }
  /// The pointer's last known position (from its events) lies over some raycast target.
  bool IsPointerOverUI(int pointerId = 0) const;
  /// The object holding this pointer's press, or nullptr.
  SceneObject* pressedObject(int pointerId = 0) const;

  void OnInput(World& world) override;
  /// What is shown is laid out before its hooks run (hidden elements are not laid out each
  /// frame).
  void OnObjectActivating(SceneObject& object) override;
  /// After Input (-1000), before everything else of the input step.
  int SystemOrder() const override { return -900; }

 private:
  struct PointerState {
    int id = 0;
    Vec2 position;
    Vec2 pressPosition;
    bool known = false;
    Ref<SceneObject> press;
  };
  PointerState& State(int pointerId);
  const PointerState* FindState(int pointerId) const;
  void Deliver(const PointerEvent& e);

  World* world_;
  Input* input_;
  std::vector<PointerState> pointers_;
  bool enabled_ = true;
  // Kept storage, so that a frame's taps allocate nothing once warm.
  mutable std::vector<ui_detail::LayerEntry> hitEntries_;  // TopmostAt's
  std::vector<PointerEvent> delivering_;                   // the frame's events, copied
  std::vector<Ref<Component>> sendTargets_;                // the handlers being sent to
};

}  // namespace engine
