/*
 * Computes a node's local x and y and its size from anchors, pivot, anchored position and size
 * delta, and derives the anchored position back when something else has moved the node.
 * UpdateLayout reaches upwards through the parent's rect(), so ancestors settle first and Layout
 * then works on a current parent rectangle; a root canvas takes its size from the screen instead.
 * The last written position and the node's change stamp tell the layout's own writes from foreign
 * ones. Setters bring the layout up to date, change values, announce the change and lay out again,
 * in that order.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}
float SafeDiv(float a, float b) {
  // A parent scaled to zero on an axis leaves the value undivided, so no infinity or NaN reaches
  // the node's scale.
  return b != 0 ? a / b : a;
}

}  // namespace

RectTransform* RectTransform::parentRectTransform() const {
  Node* p = node().parent();
  return p ? p->sceneObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  for (Node* n = &node(); n; n = n->parent())
    if (auto* c = n->sceneObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // No early exit: each canvas found further up replaces the previous one, so the outermost
  // remains.
  for (Node* n = &node(); n; n = n->parent())
    if (auto* c = n->sceneObject().GetComponent<Canvas>()) found = c;
  return found;
}

void RectTransform::UpdateLayout() const {
  Rect parentRect;  // a parent that is no rectangle counts as an empty one at its origin
  const Canvas* c = GetComponent<Canvas>();
  bool root = c && c->isRootCanvas();
  if (!root)
    if (RectTransform* p = parentRectTransform()) parentRect = p->rect();
  Layout(parentRect, root ? c : nullptr);
}

// Example: in a parent rectangle at (-100,-50) sized 200x100, both anchors at (1,1) give the
// reference point (100,50). An anchored position of (-30,-20) then puts the node at (70,30), and a
// size delta of (40,20) is the whole size because the anchors coincide.
Rect RectTransform::Layout(const Rect& parentRect, const Canvas* asRootCanvas) const {
  if (asRootCanvas) {
    SyncAsRootCanvas(*asRootCanvas);
    return OwnRect();
  }
  node().WatchForLayout();
  const Rect parent = keepsToSafeArea_ ? SafeParentRect(parentRect) : parentRect;
  Vec2 ps = parent.size();
  Vec2 refMin, refMax, ref;
  auto reference = [&] {
    refMin = parent.min() + Mul(anchorMin_, ps);
    refMax = parent.min() + Mul(anchorMax_, ps);
    ref = refMin + Mul(refMax - refMin, pivot_);
  };
  reference();
  Node& n = node();
  Vec3 lp = n.localPosition();
  // Someone else moved the node since our last write (a tween, a re-parent keeping the world
  // pose): the node's place is the truth, the anchored position follows it. Worked out in the
  // placement the node was moved in, before a turn of the screen brings in the other one.
  if (synced_ && n.changeStamp() != stamp_ && (lp.x != written_.x || lp.y != written_.y))
    anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
  if (other_) {
    const bool live = landscapeLive_;
    FollowOrientation();
    // The swap replaced anchors and pivot, so the reference point worked out above belongs to the
    // other placement and must be computed again.
    if (live != landscapeLive_) reference();
  }
  size_ = refMax - refMin + sizeDelta_;
  Vec3 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
  if (!(want == lp)) n.SetLocalPosition(want);
  written_ = want;
  // Read after the write, so that the layout's own move is not taken for a foreign one next time.
  stamp_ = n.changeStamp();
  synced_ = true;
  return OwnRect();
}

void RectTransform::SyncAsRootCanvas(const Canvas& canvas) const {
  const Screen& screen = world().screen();
  float w = static_cast<float>(std::max(screen.width, 1));
  float h = static_cast<float>(std::max(screen.height, 1));
  float s = canvas.OwnScaleFactor();  // the canvas is a root one
  // The size is in canvas units while the node sits in pixels: a 1920x1080 screen at scale 2 gives
  // a size of 960x540, and a centred pivot puts the node at (960,540).
  size_ = {w / s, h / s};
  sizeDelta_ = size_;
  Vec3 wp{pivot_.x * w, pivot_.y * h, 0};
  anchoredPosition_ = {wp.x, wp.y};
  // The canvas is placed in screen space whatever plain nodes it sits under.
  Node& n = node();
  n.WatchForLayout();
  Vec3 lp = wp, ls{s, s, s};
  Quat lr;
  if (Node* parent = n.parent()) {
    // The wanted world pose is turned into local values by undoing the parent's position, rotation
    // and scale.
    lp = parent->InverseTransformPoint(wp);
    lr = parent->rotation().Inverse().Normalized();
    Vec3 ps = parent->lossyScale();
    ls = {SafeDiv(s, ps.x), SafeDiv(s, ps.y), SafeDiv(s, ps.z)};
  }
  if (!(n.localPosition() == lp)) n.SetLocalPosition(lp);
  if (!(n.localRotation() == lr)) n.SetLocalRotation(lr);
  if (!(n.localScale() == ls)) n.SetLocalScale(ls);
  written_ = lp;
  stamp_ = n.changeStamp();
  synced_ = true;
}

void RectTransform::FollowOrientation() const {
  if (!other_) return;
  const Screen& screen = world().screen();
  // A square screen counts as upright.
  const bool landscape = screen.width > screen.height;
  if (landscape == landscapeLive_) return;
  // The live values are saved before being overwritten, then stored in other_, so each turn of the
  // screen exchanges the two sets and loses neither.
  const RectPlacement live{anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_};
  anchorMin_ = other_->anchorMin;
  anchorMax_ = other_->anchorMax;
  pivot_ = other_->pivot;
  anchoredPosition_ = other_->anchoredPosition;
  sizeDelta_ = other_->sizeDelta;
  *other_ = live;
  landscapeLive_ = landscape;
}

Rect RectTransform::SafeParentRect(const Rect& parentRect) const {
  const Screen& screen = world().screen();
  const ScreenInsets& in = screen.safeInsets;
  Node* parent = node().parent();
  // Without insets, a parent or a canvas above there is nothing to cut, and the parent's rectangle
  // is used whole.
  if (in == ScreenInsets{} || !parent || !rootCanvas()) return parentRect;
  // Under a screen-space canvas world positions are screen pixels: the safe area's corners are
  // taken into the parent's space (layouts are axis-aligned; a turned parent gets the bounds).
  const float w = static_cast<float>(std::max(screen.width, 1));
  const float h = static_cast<float>(std::max(screen.height, 1));
  const Vec3 a = parent->InverseTransformPoint({in.left, in.bottom, 0});
  const Vec3 b = parent->InverseTransformPoint({w - in.right, h - in.top, 0});
  // The corners may trade places under a turned or mirrored parent, hence min and max. Example: on
  // a 1000 pixel wide screen with insets of 50 left and 30 right, an unscaled parent at x 500
  // spanning -500..500 is cut to -450..470.
  const float x0 = std::max(parentRect.x, std::min(a.x, b.x));
  const float y0 = std::max(parentRect.y, std::min(a.y, b.y));
  const float x1 = std::min(parentRect.x + parentRect.width, std::max(a.x, b.x));
  const float y1 = std::min(parentRect.y + parentRect.height, std::max(a.y, b.y));
  // Insets wider than the parent leave an empty rectangle at the nearest safe point.
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

void RectTransform::SetLandscapePlacement(const RectPlacement& landscape) {
  UpdateLayout();
  if (!other_) {
    other_ = std::make_unique<RectPlacement>(landscape);
    // The values held so far become the upright placement; if the screen is wide, the layout at
    // the end swaps the new one in.
    landscapeLive_ = false;
  } else if (landscapeLive_) {
    anchorMin_ = landscape.anchorMin;
    anchorMax_ = landscape.anchorMax;
    pivot_ = landscape.pivot;
    anchoredPosition_ = landscape.anchoredPosition;
    sizeDelta_ = landscape.sizeDelta;
  } else {
    *other_ = landscape;
  }
  ValuesChanged();
  UpdateLayout();
}

void RectTransform::SetKeepsToSafeArea(bool on) {
  UpdateLayout();
  keepsToSafeArea_ = on;
  ValuesChanged();
  UpdateLayout();
}

void RectTransform::ValuesChanged() {
  // This rectangle was just laid out again, but what lies below it was not: the next layout
  // pass must run.
  world().NoteLayoutChange(node());
}

void RectTransform::SetAnchorMin(Vec2 v) {
  // A move of the node by others must be absorbed while the old anchors still stand; measured
  // against the new ones it would give a wrong anchored position. The other setters lay out first
  // for the same reason.
  UpdateLayout();
  anchorMin_ = v;
  ValuesChanged();
  UpdateLayout();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  UpdateLayout();
  anchorMax_ = v;
  ValuesChanged();
  UpdateLayout();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // The anchored position is kept, so the element travels with its anchors: in a parent 200 wide,
  // moving both from x 0.5 to 1 shifts it 100 to the right.
  UpdateLayout();
  anchorMin_ = min;
  anchorMax_ = max;
  ValuesChanged();
  UpdateLayout();
}

void RectTransform::SetPivot(Vec2 v) {
  UpdateLayout();
  pivot_ = v;
  ValuesChanged();
  UpdateLayout();
}

Vec2 RectTransform::anchoredPosition() const {
  UpdateLayout();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  UpdateLayout();
  anchoredPosition_ = p;
  ValuesChanged();
  UpdateLayout();
}

Vec3 RectTransform::anchoredPosition3D() const {
  UpdateLayout();
  return {anchoredPosition_.x, anchoredPosition_.y, node().localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vec3 p) {
  UpdateLayout();
  anchoredPosition_ = {p.x, p.y};
  Vec3 lp = node().localPosition();
  // Local x and y are written back unchanged on purpose: the next layout compares them with its
  // last write, and a difference would make it replace the anchored position just set. The layout
  // itself carries z over from the node.
  if (lp.z != p.z) node().SetLocalPosition({lp.x, lp.y, p.z});
  ValuesChanged();
  UpdateLayout();
}

Vec2 RectTransform::sizeDelta() const {
  UpdateLayout();
  return sizeDelta_;
}

void RectTransform::SetSizeDelta(Vec2 v) {
  UpdateLayout();
  sizeDelta_ = v;
  ValuesChanged();
  UpdateLayout();
}

Vec2 RectTransform::offsetMin() const {
  UpdateLayout();
  return anchoredPosition_ - Mul(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
  UpdateLayout();
  return anchoredPosition_ + Mul(sizeDelta_, Vec2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // offsetMin() has already run the layout, so none is needed before the change. With anchored
  // position 10, size delta 40 and pivot 0.5 the offsets are -10 and 30; setting the lower one to
  // 0 gives d = 10, size delta 30 and position 15, which leaves the upper one at 30.
  Vec2 d = v - offsetMin();
  sizeDelta_ -= d;
  anchoredPosition_ += Mul(d, Vec2::One() - pivot_);
  ValuesChanged();
  UpdateLayout();
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  sizeDelta_ += d;
  // Growing by d pushes the lower-left corner back by d times the pivot; moving the position by
  // the same amount holds that corner still.
  anchoredPosition_ += Mul(d, pivot_);
  ValuesChanged();
  UpdateLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  UpdateLayout();
  // Stays zero under a parent that is no rectangle, so the size delta becomes the requested size.
  // Otherwise the anchors' span is taken off: 150 wanted in a parent 200 wide with anchors 0.25
  // and 0.75 leaves a delta of 50.
  Vec2 parentSize;
  if (RectTransform* p = parentRectTransform())
    parentSize = (keepsToSafeArea_ ? SafeParentRect(p->rect()) : p->rect()).size();
  if (axis == Axis::Horizontal) {
    sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
  ValuesChanged();
  UpdateLayout();
}

void RectTransform::Stretch() {
  UpdateLayout();
  anchorMin_ = Vec2::Zero();
  anchorMax_ = Vec2::One();
  sizeDelta_ = Vec2::Zero();
  anchoredPosition_ = Vec2::Zero();
  ValuesChanged();
  UpdateLayout();
}

Rect RectTransform::rect() const {
  UpdateLayout();
  return OwnRect();
}

Rect RectTransform::OwnRect() const {
  // The pivot is the local origin: a 100x40 rectangle with pivot (0.5, 0) starts at (-50, 0).
  return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  // RectTransformUtility takes its edge vectors from corners 0, 1 and 3, so this order must hold.
  return {Vec3{r.x, r.y, 0}, Vec3{r.x, r.y + r.height, 0}, Vec3{r.x + r.width, r.y + r.height, 0},
          Vec3{r.x + r.width, r.y, 0}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
  auto c = GetLocalCorners();
  // Fetched after the corners, because computing them runs the layout, which may move the node.
  Mat4 m = node().localToWorld();
  for (auto& p : c) p = m.MultiplyPoint(p);
  return c;
}

Rect RectTransform::worldRect() const {
  auto c = GetWorldCorners();
  // Seeded from a real corner; starting at zero would stretch the bounds to the screen's origin.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

RectTransform& CreateRect(World& world, std::string name, Node* parent) {
  SceneObject& o = world.CreateObject(std::move(name), parent);
  // The member defaults apply at first: 100 by 100, centred on the middle of the parent.
  return o.AddComponent<RectTransform>();
}

}  // namespace engine
