#include "engine/ui/canvas.h"

#include <algorithm>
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

// What the last pass over what is shown read, so that the next one can tell which root
// canvases it would find in place and leave alone. A canvas's pass reads its rectangles' own
// values and their nodes' positions and switches (the world's layout notes say where those
// changed), what exists and where it hangs (content and parent versions: any change there lays
// out every canvas), the screen, and for each root canvas its scaler's values and where its
// parent is.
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
    const Canvas* canvas;
    const CanvasScaler* scaler;  // the one on the canvas's object, if any
    ScalerInputs inputs;         // its values at the pass
    const Node* parent;          // the plain node the canvas hangs under, if any, and its pose
    Mat4 parentPose;
    Quat parentRotation;
    Vec3 parentScale;
    bool dirty = false;  // during a pass: to be laid out again
  };
  bool valid = false;
  std::uint64_t content = 0, parents = 0, layout = 0;
  int width = 0, height = 0;
  ScreenInsets insets;
  std::vector<Root> roots;  // kept storage: a steady frame's check allocates nothing
};

ShownLayout::Root RootAsLaidOut(const Canvas& c) {
  const CanvasScaler* scaler = c.GetComponent<CanvasScaler>();
  ShownLayout::Root r{&c,     scaler, InputsOf(scaler), c.node().parent(),
                      Mat4{}, Quat{}, Vec3::One(),      false};
  if (r.parent) {
    r.parentPose = r.parent->localToWorld();
    r.parentRotation = r.parent->rotation();
    r.parentScale = r.parent->lossyScale();
  }
  return r;
}

// Whether every root canvas must be laid out: nothing kept yet, or a change the per-canvas
// check cannot place.
bool EverythingChanged(World& world, const ShownLayout& last) {
  const Screen& screen = world.screen();
  return !last.valid || last.content != world.contentVersion() ||
         last.parents != world.parentVersion() || world.layoutNotesOverflowed() ||
         last.width != screen.width || last.height != screen.height ||
         !(last.insets == screen.safeInsets);
}

bool RootMoved(const ShownLayout::Root& r) {
  if (!(InputsOf(r.scaler) == r.inputs)) return true;
  return r.parent && (!(r.parent->localToWorld() == r.parentPose) ||
                      !(r.parent->rotation() == r.parentRotation) ||
                      !(r.parent->lossyScale() == r.parentScale));
}

const Canvas* OutermostCanvasAt(const Node& node) {
  const Canvas* found = nullptr;
  for (const Node* n = &node; n; n = n->parent())
    if (auto* c = n->sceneObject().GetComponent<Canvas>()) found = c;
  return found;
}

// Marks the roots that the changes since the last pass reach. False: a change reaches a root
// canvas the last pass did not lay out (one just shown), so every root must be laid out.
bool MarkChangedRoots(World& world, ShownLayout& last) {
  for (ShownLayout::Root& r : last.roots) r.dirty = RootMoved(r);
  if (last.layout == world.layoutVersion()) return true;
  for (const Node* n : world.layoutNotes()) {
    const Canvas* root = OutermostCanvasAt(*n);
    if (!root) continue;  // a place outside every canvas: no pass lays it out
    auto it = std::find_if(last.roots.begin(), last.roots.end(),
                           [root](const ShownLayout::Root& r) { return r.canvas == root; });
    if (it == last.roots.end()) return false;
    it->dirty = true;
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

int Canvas::LayoutActive(World& world) {
  ShownLayout& last = LastShownLayout(world);
  int laidOut = 0;
  if (!EverythingChanged(world, last) && MarkChangedRoots(world, last)) {
    for (ShownLayout::Root& r : last.roots) {
      if (!r.dirty) continue;
      const Canvas& c = *r.canvas;
      // Hidden or destroyed since: nothing of it is shown, and showing it again notes it.
      if (!c.IsAlive() || !c.sceneObject().IsAlive() || !c.sceneObject().activeInHierarchy())
        continue;
      LayoutTree(c.node(), Rect{}, &c, true);
      r = RootAsLaidOut(c);
      ++laidOut;
    }
  } else {
    last.roots.clear();
    world.ForEachOfType<Canvas>([&](Canvas& c) {
      if (!c.isRootCanvas()) return;
      LayoutTree(c.node(), Rect{}, &c, true);
      last.roots.push_back(RootAsLaidOut(c));
      ++laidOut;
    });
  }
  // Taken after the pass, so that its own writes do not call for another one.
  world.ClearLayoutNotes();
  last.valid = true;
  last.content = world.contentVersion();
  last.parents = world.parentVersion();
  last.layout = world.layoutVersion();
  last.width = world.screen().width;
  last.height = world.screen().height;
  last.insets = world.screen().safeInsets;
  return laidOut;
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
