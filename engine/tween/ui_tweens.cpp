// Tweens of UI rectangles and graphics (the tween module links the UI module).
#include "engine/tween/tweens.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {
// The untyped context is cast straight back, so whoever pairs this accessor with a context must
// pass a RectTransform pointer, as the AnchorPos methods do with &rect.
void GetAnchored(void* c, float* o) {
  Vec2 v = static_cast<RectTransform*>(c)->anchoredPosition();
  o[0] = v.x, o[1] = v.y;
}
void SetAnchored(void* c, const float* i) {
  static_cast<RectTransform*>(c)->SetAnchoredPosition({i[0], i[1]});
}
void GetAnchored3D(void* c, float* o) {
  Vec3 v = static_cast<RectTransform*>(c)->anchoredPosition3D();
  o[0] = v.x, o[1] = v.y, o[2] = v.z;
}
void SetAnchored3D(void* c, const float* i) {
  static_cast<RectTransform*>(c)->SetAnchoredPosition3D({i[0], i[1], i[2]});
}
constexpr TweenAccessor kAnchored{&GetAnchored, &SetAnchored};
constexpr TweenAccessor kAnchored3D{&GetAnchored3D, &SetAnchored3D};
}  // namespace

// A rectangle is its object's transform: its tweens answer to the scene object, like a node's,
// while liveness follows the rectangle component that is written to.
Tween Tweens::AnchorPos(RectTransform& rect, Vec2 to, float duration) {
  // v, the dimension count and the mask share the getter's order: index 0 and bit 0 are x, index 1
  // and bit 1 are y.
  float v[2] = {to.x, to.y};
  return UiTween(&rect, kAnchored, 2, 0b11, v, duration, rect, &rect.sceneObject());
}
Tween Tweens::AnchorPosX(RectTransform& rect, float to, float duration) {
  // The 0 only fills the y slot: mask 0b01 selects x alone, so it is not a y target.
  float v[2] = {to, 0};
  return UiTween(&rect, kAnchored, 2, 0b01, v, duration, rect, &rect.sceneObject());
}
Tween Tweens::AnchorPosY(RectTransform& rect, float to, float duration) {
  float v[2] = {0, to};
  return UiTween(&rect, kAnchored, 2, 0b10, v, duration, rect, &rect.sceneObject());
}
Tween Tweens::AnchorPos3D(RectTransform& rect, Vec3 to, float duration) {
  float v[3] = {to.x, to.y, to.z};
  return UiTween(&rect, kAnchored3D, 3, 0b111, v, duration, rect, &rect.sceneObject());
}

namespace {
// This channel order fixes the mask bits used below: r is bit 0 and a is bit 3.
void GetColor(void* c, float* o) {
  Color v = static_cast<Graphic*>(c)->color();
  o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a;
}
void SetColor(void* c, const float* i) {
  static_cast<Graphic*>(c)->SetColor({i[0], i[1], i[2], i[3]});
}
constexpr TweenAccessor kColor{&GetColor, &SetColor};
}  // namespace

Tween Tweens::ColorTo(Graphic& graphic, Color to, float duration) {
  float v[4] = {to.r, to.g, to.b, to.a};
  // Unlike the rectangle tweens, the key is the component itself, not its scene object.
  return UiTween(&graphic, kColor, 4, 0b1111, v, duration, graphic, &graphic);
}
Tween Tweens::Fade(Graphic& graphic, float alpha, float duration) {
  // Fading to 0.5 packs {0, 0, 0, 0.5}; mask 0b1000 selects index 3, so the zeros are not a target
  // of black.
  float v[4] = {0, 0, 0, alpha};
  return UiTween(&graphic, kColor, 4, 0b1000, v, duration, graphic, &graphic);
}

}  // namespace engine
