/*
 * Registers DisableParent under its name, so it can be invoked by text as well as directly.
 */
#include "game/duel/animation_trigger.h"

#include "engine/core/scene_object.h"

void AnimationTrigger::DeclareCallables(Callables& c) {
  c.Add("DisableParent", [this] { DisableParent(); });
}

void AnimationTrigger::DisableParent() {
  if (engine::Node* parent = node().parent()) parent->sceneObject().SetActive(false);
}
