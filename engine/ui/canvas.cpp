#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

const Canvas& OutermostCanvas(const Canvas& c) {
  const Canvas* found = &c;
  for (Node* n = c.node().parent(); n; n = n->parent())
    if (auto* above = n->sceneObject().GetComponent<Canvas>()) found = above;
  return *found;
}

// Top-down: each rectangle is laid out from its parent's, which is then already current.
// `activeOnly`: skips what is hidden (the node itself is known to be shown).
// `rootCanvas`: the canvas on `node` when it is an outermost one, else nullptr.
void LayoutTree(Node& node, const Rect& parentRect, const Canvas* rootCanvas, bool activeOnly) {
  Rect mine;  // below a plain node, rectangles lay out against an empty one
  if (auto* rt = node.sceneObject().GetComponent<RectTransform>())
    mine = rt->Layout(parentRect, rootCanvas);
  for (Node* child : node.children())
    if (!activeOnly || child->sceneObject().activeSelf())
      LayoutTree(*child, mine, nullptr, activeOnly);
}

}  // namespace

bool Canvas::isRootCanvas() const {
  return &OutermostCanvas(*this) == this;
}

Canvas& Canvas::rootCanvas() {
  return const_cast<Canvas&>(OutermostCanvas(*this));
}

float Canvas::scaleFactor() const {
  return OutermostCanvas(*this).OwnScaleFactor();
}

float Canvas::OwnScaleFactor() const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.0f;
  return scaler->ScaleFor(world().screen());
}

Vec2 Canvas::size() const {
  const Screen& s = world().screen();
  float f = scaleFactor();
  return {static_cast<float>(std::max(s.width, 1)) / f,
          static_cast<float>(std::max(s.height, 1)) / f};
}

RectTransform& Canvas::rectTransform() const {
  auto* rt = GetComponent<RectTransform>();
  return rt ? *rt : sceneObject().AddComponent<RectTransform>();
}

void Canvas::OnCreate() {
  rectTransform();
  // A canvas on screen means pointer events must reach it.
  world().Service<EventSystem>();
}

void Canvas::ForceUpdateCanvases(World& world) {
  for (Canvas* c : world.FindAllOfType<Canvas>(true))
    if (c->isRootCanvas()) LayoutTree(c->node(), Rect{}, c, false);
}

void Canvas::LayoutActive(World& world) {
  for (Canvas* c : world.FindAllOfType<Canvas>())
    if (c->isRootCanvas()) LayoutTree(c->node(), Rect{}, c, true);
}

void Canvas::LayoutShown(SceneObject& object) {
  if (!object.activeInHierarchy()) return;
  Rect mine;
  // Its own rectangle from its parent's, which is brought up to date first.
  if (auto* rt = object.GetComponent<RectTransform>()) mine = rt->rect();
  for (Node* child : object.node().children())
    if (child->sceneObject().activeSelf()) LayoutTree(*child, mine, nullptr, true);
}

float CanvasScaler::ScaleFor(const Screen& screen) const {
  float f = 1.0f;
  if (uiScaleMode == ScaleMode::ConstantPixelSize) {
    f = scaleFactor;
  } else if (referenceResolution.x > 0 && referenceResolution.y > 0) {
    float w = static_cast<float>(std::max(screen.width, 1));
    float h = static_cast<float>(std::max(screen.height, 1));
    float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
    switch (screenMatchMode) {
      case ScreenMatchMode::Expand:
        f = std::min(sx, sy);
        break;
      case ScreenMatchMode::Shrink:
        f = std::max(sx, sy);
        break;
      case ScreenMatchMode::MatchWidthOrHeight:
        // Blend in log space, so that halving one side and doubling the other cancel out.
        f = std::exp2(Lerp(std::log2(sx), std::log2(sy), Clamp01(matchWidthOrHeight)));
        break;
    }
  }
  return (f > 0 && std::isfinite(f)) ? f : 1.0f;
}

}  // namespace engine
