#pragma once
// Shared set-up of the UI tests: a world with a portrait phone screen, a scaled canvas, and
// helpers that build elements and drive the pointer through real input events.
#include <string>

#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/harness.h"

namespace uitest {

class UiTest : public support::TestWorld {
 protected:
  UiTest() { SetScreen(1080, 1920); }

  void SetScreen(int w, int h) {
    world->screen().width = w;
    world->screen().height = h;
  }

  /// A root canvas scaled to the 1080x1920 reference.
  engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    engine::SceneObject& o = world->CreateObject(name);
    auto& c = o.AddComponent<engine::Canvas>();
    o.AddComponent<engine::CanvasScaler>();
    c.SetSortingOrder(sortingOrder);
    return c;
  }

  /// An image with bottom-left anchors and pivot: `x, y, w, h` are its place in the parent.
  engine::Image& MakeImage(engine::Node& parent, const std::string& name, float x, float y, float w,
                           float h) {
    engine::RectTransform& rt = engine::CreateRect(*world, name, &parent);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({w, h});
    rt.SetAnchoredPosition({x, y});
    return rt.sceneObject().AddComponent<engine::Image>();
  }

  engine::Input& input() { return world->Service<engine::Input>(); }
  engine::EventSystem& events() { return world->Service<engine::EventSystem>(); }

  void Press(engine::Vec2 p, int id = 0) {
    input().PostPointer(engine::PointerEvent::Type::Down, p, id);
    Step();
  }
  void Release(engine::Vec2 p, int id = 0) {
    input().PostPointer(engine::PointerEvent::Type::Up, p, id);
    Step();
  }
  void Drag(engine::Vec2 p, int id = 0) {
    input().PostPointer(engine::PointerEvent::Type::Move, p, id);
    Step();
  }
  void Tap(engine::Vec2 p) {
    Press(p);
    Release(p);
  }
  /// The name of the topmost element at the point, "" when there is none.
  std::string TopAt(engine::Vec2 p) {
    engine::Graphic* g = events().TopmostAt(p);
    return g ? g->sceneObject().name : "";
  }
};

}  // namespace uitest
