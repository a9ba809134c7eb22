#pragma once
// RectTransform: the rectangle of a user-interface element, laid out inside its parent's
// rectangle by anchors, a pivot, an anchored position and a size delta.
//
// The node stays the single transform of the object: the layout writes the node's local x and y
// (the pivot's place in the parent's rectangle), and rotation, scale and local z are the node's
// own. Under a screen-space canvas a node's world position is in screen pixels (origin
// bottom-left), so anything that moves nodes in world space (a tween along a path) works on UI
// elements too; when something other than the layout moves the node, the anchored position is
// derived from where the node now is.
//
// Layout is lazy: every query brings the element and its ancestors up to date with the screen
// and their parents; Canvas::LayoutActive lays out everything shown at once (the event system
// and the draw list ask for it every frame; it runs when something it reads changed), and
// what is hidden is laid out as it is shown.
#include <array>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;
class World;

/// An axis-aligned rectangle: x, y is the lower-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vec2 size() const { return {width, height}; }
  /// Inclusive of the lower-left edges, exclusive of the upper-right ones, so that touching
  /// rectangles never both contain a point.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

/// Where a rectangle sits in its parent: the values its layout is made of.
struct RectPlacement {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
};

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  /// Gives the rectangle a placement of its own on a screen wider than it is high (a phone
  /// held sideways, a desktop window); what is set otherwise is its placement on an upright
  /// screen. The placement that fits the screen is the live one: the setters and queries below
  /// work on it, and a turn of the screen keeps what each placement was last given (a tween's
  /// work in one orientation does not leak into the other).
  void SetLandscapePlacement(const RectPlacement& landscape);
  bool hasLandscapePlacement() const { return other_ != nullptr; }
  /// Lays the rectangle out in the part of its parent's rectangle that lies inside the
  /// screen's safe area (the screen less Screen::safeInsets), so that what it holds stays
  /// clear of a notch, rounded corners and system bars. Off by default.
  void SetKeepsToSafeArea(bool on);
  bool keepsToSafeArea() const { return keepsToSafeArea_; }

  /// Anchors are fractions of the parent's rectangle (0,0 lower-left .. 1,1 upper-right).
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  /// The point of the rectangle that sits at the anchored position, as a fraction of its size.
  Vec2 pivot() const { return pivot_; }
  /// Keeps the anchored position (the rectangle moves around the new pivot).
  void SetPivot(Vec2 v);

  /// The pivot's offset from the anchors' reference point, in parent units.
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  /// anchoredPosition with the node's local z.
  Vec3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vec3 p);

  /// The size beyond the distance between the anchors (the size itself when they coincide).
  Vec2 sizeDelta() const;
  void SetSizeDelta(Vec2 v);
  /// Lower-left corner's offset from the lower-left anchor.
  Vec2 offsetMin() const;
  /// Upper-right corner's offset from the upper-right anchor.
  Vec2 offsetMax() const;
  /// Moves the lower-left corner only (the upper-right one stays where it is).
  void SetOffsetMin(Vec2 v);
  /// Moves the upper-right corner only.
  void SetOffsetMax(Vec2 v);
  /// Sets the size along one axis, keeping the anchors and the pivot's place.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors 0..1, offsets 0: the element fills its parent.
  void Stretch();

  /// The rectangle in the node's local space (relative to the pivot).
  Rect rect() const;
  /// Local corners: lower-left, upper-left, upper-right, lower-right (z = 0).
  std::array<Vec3, 4> GetLocalCorners() const;
  /// World corners in the same order; in screen pixels under a screen-space canvas.
  std::array<Vec3, 4> GetWorldCorners() const;
  /// The axis-aligned bounds of the world corners (screen pixels under a canvas).
  Rect worldRect() const;

  /// The parent's RectTransform, or nullptr when the parent is a plain node or there is none.
  RectTransform* parentRectTransform() const;
  /// The nearest canvas on this object or above (the layer it is drawn in), or nullptr.
  Canvas* canvas() const;
  /// The outermost canvas above (or on) this object, or nullptr.
  Canvas* rootCanvas() const;

  /// Brings this rectangle (and its ancestors) up to date with the screen and the parents.
  void UpdateLayout() const;
  /// As UpdateLayout, with the parent's rectangle already known (top-down passes); returns the
  /// element's own rectangle. `asRootCanvas` is the canvas on this object when it is the
  /// outermost one, else nullptr (a top-down pass knows, and saves asking its ancestors again).
  Rect Layout(const Rect& parentRect, const Canvas* asRootCanvas) const;

 private:
  void SyncAsRootCanvas(const Canvas& canvas) const;
  void ValuesChanged();  // after a setter: the pass over what is shown must run again
  Rect OwnRect() const;  // the rectangle from the current size and pivot, without a layout

  // Brings in the placement that fits the screen's orientation, if it has two.
  void FollowOrientation() const;
  // The part of `parentRect` (in the parent's space) inside the screen's safe area.
  Rect SafeParentRect(const Rect& parentRect) const;

  // Mutable: a query may bring in the other orientation's placement.
  mutable Vec2 anchorMin_{0.5f, 0.5f};
  mutable Vec2 anchorMax_{0.5f, 0.5f};
  mutable Vec2 pivot_{0.5f, 0.5f};
  // Mirrored state: mutable because queries re-derive it from the node when others moved it.
  mutable Vec2 sizeDelta_{100, 100};  // a root canvas takes the screen's size
  mutable Vec2 anchoredPosition_;
  mutable Vec2 size_{100, 100};
  mutable Vec3 written_;             // the node's local position as the layout last wrote it
  mutable std::uint64_t stamp_ = 0;  // the node's change stamp after that write
  mutable bool synced_ = false;
  bool keepsToSafeArea_ = false;
  // With a landscape placement: the placement not live now, and whether the live one is the
  // landscape one. Mutable for the same reason as the values above: a query may turn them.
  mutable std::unique_ptr<RectPlacement> other_;
  mutable bool landscapeLive_ = false;
};

/// Creates an active UI object with a RectTransform under `parent` (nullptr: at the root).
RectTransform& CreateRect(World& world, std::string name, Node* parent = nullptr);

}  // namespace engine
