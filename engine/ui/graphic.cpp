/*
 * Multiplies colour by tint channel by channel, and finds or adds the object's rectangle, which
 * OnCreate uses to give a new graphic one up front.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Color Graphic::drawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

RectTransform& Graphic::rectTransform() const {
  auto* rt = GetComponent<RectTransform>();
  return rt ? *rt : sceneObject().AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  return rectTransform().canvas();
}

void Graphic::OnCreate() {
  rectTransform();
}

}  // namespace engine
