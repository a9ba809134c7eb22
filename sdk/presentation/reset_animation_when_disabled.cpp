/*
 * Zeroes both offsets of each direct child's rectangle on disable; children without a
 * RectTransform and deeper descendants are left alone.
 */
#include "sdk/presentation/reset_animation_when_disabled.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

void ResetAnimationWhenDisabled::OnDisable() {
  for (engine::Node* child : node().children()) {
    if (auto* rect = child->sceneObject().GetComponent<engine::RectTransform>()) {
      rect->SetOffsetMin({0, 0});
      rect->SetOffsetMax({0, 0});
    }
  }
}
