#include "engine/ui/event_system.h"

#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

bool HasHandler(const SceneObject& o) {
  for (auto& c : o.components())
    if (c->IsAlive() && c->IsActiveAndEnabled() && detail::CastComponent<PointerHandler>(c.get()))
      return true;
  return false;
}

SceneObject* HandlerObjectFrom(SceneObject& hit) {
  for (Node* n = &hit.node(); n; n = n->parent())
    if (HasHandler(n->sceneObject())) return &n->sceneObject();
  return nullptr;
}

// Calls `f` on every active, enabled handler of the object. The list is taken first: a
// handler may add, remove or destroy components (its own included) while it runs. It goes on
// `stack` above what is there, read by index, so that a send inside a handler's call keeps
// ours and a frame's taps allocate nothing once the stack has grown.
template <class F>
void Send(SceneObject& o, std::vector<Ref<Component>>& stack, F&& f) {
  const std::size_t base = stack.size();
  for (auto& c : o.components())
    if (c->IsAlive() && detail::CastComponent<PointerHandler>(c.get())) stack.emplace_back(c.get());
  const std::size_t end = stack.size();
  for (std::size_t i = base; i < end; ++i) {
    Component* c = stack[i].get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    f(*dynamic_cast<PointerHandler*>(c));
  }
  stack.resize(base);
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(&world), input_(&world.Service<Input>()) {}

void EventSystem::SetEnabled(bool on) {
  enabled_ = on;
  if (on) return;
  // Held presses end here, so that no control stays pressed while events are off.
  for (auto& p : pointers_) {
    Ref<SceneObject> press = p.press;
    p.press.reset();
    if (SceneObject* o = press.get()) {
      PointerEventData d;
      d.pointerId = p.id;
      d.position = p.position;
      d.pressPosition = p.pressPosition;
      d.pressObject = press;
      Send(*o, sendTargets_, [&](PointerHandler& h) { h.OnPointerUp(d); });
    }
  }
}

EventSystem::PointerState& EventSystem::State(int pointerId) {
  for (auto& p : pointers_)
    if (p.id == pointerId) return p;
  pointers_.push_back({});
  pointers_.back().id = pointerId;
  return pointers_.back();
}

const EventSystem::PointerState* EventSystem::FindState(int pointerId) const {
  for (auto& p : pointers_)
    if (p.id == pointerId) return &p;
  return nullptr;
}

std::vector<UiHit> EventSystem::RaycastAll(Vec2 point) const {
  std::vector<ui_detail::LayerEntry> entries;
  ui_detail::CollectGraphics(*world_, entries);
  std::vector<UiHit> hits;
  // Entries come back to front, so walking them in reverse gives the topmost first.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (!it->graphic->raycastTarget()) continue;
    if (RectTransformUtility::RectangleContainsScreenPoint(it->graphic->rectTransform(), point,
                                                           nullptr))
      hits.push_back({it->graphic, it->canvas});
  }
  return hits;
}

Graphic* EventSystem::TopmostAt(Vec2 point) const {
  std::vector<ui_detail::LayerEntry>& entries = hitEntries_;  // nothing below calls out
  ui_detail::CollectGraphics(*world_, entries);
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (!it->graphic->raycastTarget()) continue;
    if (RectTransformUtility::RectangleContainsScreenPoint(it->graphic->rectTransform(), point,
                                                           nullptr))
      return it->graphic;
  }
  return nullptr;
}

SceneObject* EventSystem::HandlerObjectAt(Vec2 point) const {
  Graphic* hit = TopmostAt(point);
  return hit ? HandlerObjectFrom(hit->sceneObject()) : nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
  const PointerState* s = FindState(pointerId);
  return s && s->known && IsPointOverUI(s->position);
}

SceneObject* EventSystem::pressedObject(int pointerId) const {
  const PointerState* s = FindState(pointerId);
  return s ? s->press.get() : nullptr;
}

void EventSystem::OnObjectActivating(SceneObject& object) {
  Canvas::LayoutShown(object);
}

void EventSystem::OnInput(World& world) {
  // Every frame starts with the layout current, so that node positions read by the game this
  // frame (a flight from one element to another) match what is on screen.
  Canvas::LayoutActive(world);
  if (!enabled_) return;
  // A copy: handlers may post further input, which belongs to the next frame anyway.
  std::vector<PointerEvent>& events = delivering_;
  events.assign(input_->pointerEvents().begin(), input_->pointerEvents().end());
  for (const PointerEvent& e : events) Deliver(e);
}

void EventSystem::Deliver(const PointerEvent& e) {
  PointerState& st = State(e.pointerId);
  Vec2 previous = st.known ? st.position : e.position;
  st.position = e.position;
  st.known = true;

  Graphic* hit = TopmostAt(e.position);
  PointerEventData d;
  d.pointerId = e.pointerId;
  d.position = e.position;
  d.delta = e.position - previous;
  d.hitObject = hit ? &hit->sceneObject() : nullptr;

  switch (e.type) {
    case PointerEvent::Type::Down: {
      // A press whose release never came (a lost touch): release it without a click first.
      if (SceneObject* stale = st.press.get()) {
        d.pressPosition = st.pressPosition;
        d.pressObject = stale;
        st.press.reset();
        Send(*stale, sendTargets_, [&](PointerHandler& h) { h.OnPointerUp(d); });
      }
      SceneObject* target = hit ? HandlerObjectFrom(hit->sceneObject()) : nullptr;
      st.pressPosition = e.position;
      st.press = target;
      d.pressPosition = e.position;
      d.pressObject = target;
      if (target) Send(*target, sendTargets_, [&](PointerHandler& h) { h.OnPointerDown(d); });
      break;
    }
    case PointerEvent::Type::Up: {
      Ref<SceneObject> press = st.press;
      st.press.reset();
      SceneObject* pressed = press.get();
      if (!pressed) break;
      d.pressPosition = st.pressPosition;
      d.pressObject = press;
      SceneObject* over = hit ? HandlerObjectFrom(hit->sceneObject()) : nullptr;
      Send(*pressed, sendTargets_, [&](PointerHandler& h) { h.OnPointerUp(d); });
      if (over == pressed && press)
        Send(*pressed, sendTargets_, [&](PointerHandler& h) { h.OnPointerClick(d); });
      break;
    }
    case PointerEvent::Type::Move: {
      if (SceneObject* pressed = st.press.get()) {
        d.pressPosition = st.pressPosition;
        d.pressObject = st.press;
        Send(*pressed, sendTargets_, [&](PointerHandler& h) { h.OnDrag(d); });
      }
      break;
    }
  }
}

}  // namespace engine
