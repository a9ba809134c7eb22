#include "engine/ui/canvas.h"

#include <cmath>
#include <cstdint>
#include <vector>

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

namespace {

// What the last pass over what is shown read, so that the next one can tell that it would
// find every rectangle in place and write nothing. A pass reads the rectangles' own values and
// their nodes' positions (layoutVersion), what exists and where it hangs (content and
// hierarchy versions), the screen, and for each root canvas its scaler's values and where
// its parent is.
// What a scaler's factor is made of (with the screen), so that the check compares values
// instead of working the factor out again.
struct ScalerInputs {
  bool on = false;
  CanvasScaler::ScaleMode mode{};
  Vec2 reference;
  bool followOrientation = false;
  CanvasScaler::ScreenMatchMode match{};
  float matchWidthOrHeight = 0, factor = 0;
  bool operator==(const ScalerInputs&) const = default;
};

ScalerInputs InputsOf(const CanvasScaler* scaler) {
  if (!scaler || !scaler->IsAlive() || !scaler->enabled()) return {};
  return {true,
          scaler->uiScaleMode,
          scaler->referenceResolution,
          scaler->followOrientation,
          scaler->screenMatchMode,
          scaler->matchWidthOrHeight,
          scaler->scaleFactor};
}

struct ShownLayout {
  struct Root {
    const CanvasScaler* scaler;  // the one on the canvas's object, if any
    ScalerInputs inputs;         // its values at the pass
    const Node* parent;          // the plain node the canvas hangs under, if any, and its pose
    Mat4 parentPose;
    Quat parentRotation;
    Vec3 parentScale;
  };
  bool valid = false;
  std::uint64_t content = 0, hierarchy = 0, layout = 0;
  int width = 0, height = 0;
  ScreenInsets insets;
  std::vector<Root> roots;
};

ShownLayout::Root RootAsLaidOut(const Canvas& c) {
  const CanvasScaler* scaler = c.GetComponent<CanvasScaler>();
  ShownLayout::Root r{scaler, InputsOf(scaler), c.node().parent(), Mat4{}, Quat{}, Vec3::One()};
  if (r.parent) {
    r.parentPose = r.parent->localToWorld();
    r.parentRotation = r.parent->rotation();
    r.parentScale = r.parent->lossyScale();
  }
  return r;
}

bool SameAsLastPass(World& world, const ShownLayout& last) {
  const Screen& screen = world.screen();
  if (!last.valid || last.content != world.contentVersion() ||
      last.hierarchy != world.hierarchyVersion() || last.layout != world.layoutVersion() ||
      last.width != screen.width || last.height != screen.height ||
      !(last.insets == screen.safeInsets))
    return false;
  for (const ShownLayout::Root& r : last.roots) {
    if (!(InputsOf(r.scaler) == r.inputs)) return false;
    if (r.parent &&
        (!(r.parent->localToWorld() == r.parentPose) ||
         !(r.parent->rotation() == r.parentRotation) || !(r.parent->lossyScale() == r.parentScale)))
      return false;
  }
  return true;
}

ShownLayout& LastShownLayout(World& world) {
  static const std::size_t slot = detail::NextWorldLocalId();
  return *static_cast<ShownLayout*>(world.LocalSlot(
      slot, [] { return static_cast<void*>(new ShownLayout()); },
      [](void* p) { delete static_cast<ShownLayout*>(p); }));
}

}  // namespace

void Canvas::LayoutActive(World& world) {
  ShownLayout& last = LastShownLayout(world);
  if (SameAsLastPass(world, last)) return;
  last.roots.clear();
  for (Canvas* c : world.FindAllOfType<Canvas>())
    if (c->isRootCanvas()) {
      LayoutTree(c->node(), Rect{}, c, true);
      last.roots.push_back(RootAsLaidOut(*c));
    }
  // Taken after the pass, so that its own writes do not call for another one.
  last.valid = true;
  last.content = world.contentVersion();
  last.hierarchy = world.hierarchyVersion();
  last.layout = world.layoutVersion();
  last.width = world.screen().width;
  last.height = world.screen().height;
  last.insets = world.screen().safeInsets;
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
    Vec2 reference = referenceResolution;
    if (followOrientation && (w > h) != (reference.x > reference.y))
      reference = {reference.y, reference.x};
    float sx = w / reference.x, sy = h / reference.y;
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
