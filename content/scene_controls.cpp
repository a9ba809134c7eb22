/*
 * Connects scene objects through small components: a button event becomes a call by name, and the
 * others react to particles, to another node's rotation or to their place among siblings. Each
 * finds its partner on its own object or through a reference that may have gone empty.
 */
#include "content/scene_controls.h"

#include "engine/anim/particle_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace content {

void ButtonCall::OnCreate() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) {
    world().log().Warning("ButtonCall on '" + sceneObject().name + "' has no button.");
    return;
  }
  switch (when) {
    case When::Click:
      button->onClick.Subscribe(this, &ButtonCall::Fire);
      break;
    case When::Press:
      button->onPress.Subscribe(this, &ButtonCall::Fire);
      break;
    case When::Release:
      button->onRelease.Subscribe(this, &ButtonCall::Fire);
      break;
  }
}

void ButtonCall::Fire() {
  if (engine::Component* t = target.get()) t->CallByName(operation);
}

void FxAutoHide::OnUpdate() {
  auto* particles = GetComponent<engine::ParticleSystem>();
  // An object without a particle system is left visible.
  if (particles && !particles->IsAlive(true)) sceneObject().SetActive(false);
}

void FollowRotation::OnLateUpdate() {
  if (engine::SceneObject* s = source.get()) node().SetLocalRotation(s->node().localRotation());
}

void StackedBill::OnStart() {
  const int below = node().GetSiblingIndex();
  engine::Vec3 p = node().localPosition();
  // With the default lift of 9, a bill at sibling index 2 rises by 18. This happens once, so later
  // reordering does not move it.
  p.y += lift * static_cast<float>(below);
  node().SetLocalPosition(p);
}

}  // namespace content
