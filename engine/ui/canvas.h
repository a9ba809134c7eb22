#pragma once
// Canvas: the root of a user-interface layer drawn over the screen (screen-space overlay). A
// root canvas covers the whole screen: its rectangle is the screen divided by the scale factor,
// and its node is placed so that the world positions of everything below it are screen pixels.
// Canvases are drawn and hit-tested in ascending sort order. A canvas below another canvas is a
// nested one: it is laid out like any rectangle and, with overrideSorting, draws its subtree as
// a layer of its own sort order. A disabled canvas (or one below a disabled canvas) is neither
// drawn nor hit.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RectTransform;
class World;
struct Screen;

class Canvas : public Component {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// Nested canvases only: draw the subtree in this canvas's own sort order.
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }

  /// No canvas above this one.
  bool isRootCanvas() const;
  /// The outermost canvas this one sits in (itself for a root canvas).
  Canvas& rootCanvas();
  /// Screen pixels per canvas unit: the CanvasScaler's factor for the current screen, else 1.
  float scaleFactor() const;
  /// The root canvas's size in canvas units (the screen divided by the scale factor).
  Vec2 size() const;
  RectTransform& rectTransform() const;

  /// Lays out every rectangle of every canvas now, shown or hidden.
  static void ForceUpdateCanvases(World& world);
  /// Lays out what is shown: the rectangles active in the hierarchy. What is hidden is laid
  /// out when it is shown (LayoutShown) or when it is asked for. A root canvas is left alone
  /// when nothing its last pass read has changed since (it would find every rectangle in
  /// place). Returns how many root canvases it laid out.
  static int LayoutActive(World& world);
  /// Lays out an object that is being shown, and what is active below it.
  static void LayoutShown(SceneObject& object);

  void OnCreate() override;

 private:
  friend class RectTransform;
  // The factor of the scaler on this canvas's own object: scaleFactor() of a root canvas,
  // for passes that already know the canvas is one and need not look above it.
  float OwnScaleFactor() const;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
};

/// The portrait phone screen that layouts are made for unless a scaler says otherwise.
inline constexpr Vec2 kDefaultReferenceResolution{1080, 1920};

/// Scales a root canvas with the screen so that a layout made for the reference resolution
/// fits any window. Sits on the canvas's object.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  /// Expand: the whole reference area fits on screen (the canvas grows along the longer side);
  /// Shrink: the reference area covers the screen; MatchWidthOrHeight blends between matching
  /// the width (0) and the height (1).
  enum class ScreenMatchMode { Expand, Shrink, MatchWidthOrHeight };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution = kDefaultReferenceResolution;
  /// On a screen wider than it is high the reference's sides swap, so that a layout made for
  /// an upright phone keeps its canvas units per screen pixel when the phone is held sideways
  /// (its controls stay a finger wide); rectangles with a landscape placement then arrange the
  /// wider canvas.
  bool followOrientation = false;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0;
  /// ConstantPixelSize: the fixed factor.
  float scaleFactor = 1;

  /// Screen pixels per canvas unit for this screen (always > 0).
  float ScaleFor(const Screen& screen) const;
};

}  // namespace engine
