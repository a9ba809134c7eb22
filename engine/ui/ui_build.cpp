/*
 * Creates rectangles under a parent node, sets their layout, and attaches images or texts to them.
 * AddLabel places its own rectangle through PlaceRect, while AddPicture adds to a rectangle the
 * caller already has.
 */
#include "engine/ui/ui_build.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

RectTransform& PlaceRect(World& world, Node& parent, std::string_view name, Vec2 anchor,
                         Vec2 position, Vec2 size) {
  RectTransform& rt = CreateRect(world, std::string(name), &parent);
  // Equal anchors have no distance between them, so the size delta is the size itself: {200, 50}
  // gives 200 by 50 whatever the parent's size.
  rt.SetAnchors(anchor, anchor);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return rt;
}

RectTransform& FillRect(World& world, Node& parent, std::string_view name) {
  RectTransform& rt = CreateRect(world, std::string(name), &parent);
  rt.Stretch();
  return rt;
}

Image& AddPicture(RectTransform& rect, Color color, std::string_view texture, bool raycastTarget) {
  auto& image = rect.sceneObject().AddComponent<Image>();
  image.SetColor(color);
  image.SetTexture(std::string(texture));
  image.SetRaycastTarget(raycastTarget);
  return image;
}

Text& AddLabel(World& world, Node& parent, std::string_view name, std::string text, Vec2 anchor,
               Vec2 position, Vec2 size, float fontSize, Color color, bool bold) {
  RectTransform& rt = PlaceRect(world, parent, name, anchor, position, size);
  auto& t = rt.sceneObject().AddComponent<Text>();
  t.SetText(std::move(text));
  // SetFontSize ignores zero or less, which leaves the label at Text's default of 36.
  t.SetFontSize(fontSize);
  t.SetAlignment(TextAlignment::Center);
  t.SetColor(color);
  t.SetBold(bold);
  t.SetRaycastTarget(false);
  return t;
}

}  // namespace engine
