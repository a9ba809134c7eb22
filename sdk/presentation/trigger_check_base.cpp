/*
 * Keeps one flag for tagged objects in a trigger volume. Enter and stay events both go through
 * Inside(), which acts only while the flag is down; an exit lowers it, so a later stay event can
 * raise it again. Handlers run last, after the flag and list have changed.
 */
#include "sdk/presentation/trigger_check_base.h"

#include "engine/physics/collider.h"
#include "sdk/util/extension_methods.h"

namespace TessalySDKSlim {

bool TriggerCheckBase::CheckTag(std::string_view i_Tag) const {
  for (const eTags& tag : TagsToCheck)
    if (tag.name == i_Tag) return true;
  return false;
}

void TriggerCheckBase::Reset() {
  IsActive = false;
  ObjectsInsideTrigger.clear();
}

void TriggerCheckBase::Inside(engine::SceneObject& object) {
  // Stay events repeat while contact lasts; the IsActive test keeps OnIsActive to one call per
  // raise.
  if (!CheckTag(object.tag) || IsActive) return;
  IsActive = true;
  ExtensionMethods::AddIfNotExists(ObjectsInsideTrigger, engine::Ref<engine::SceneObject>(&object));
  ExtensionMethods::InvokeSafe(OnIsActive);
}

void TriggerCheckBase::OnTriggerEnter(engine::Collider& other) {
  Inside(other.sceneObject());
}

void TriggerCheckBase::OnTriggerStay(engine::Collider& other) {
  Inside(other.sceneObject());
}

void TriggerCheckBase::OnTriggerExit(engine::Collider& other) {
  engine::SceneObject& object = other.sceneObject();
  if (!CheckTag(object.tag) || !IsActive) return;
  IsActive = false;
  ExtensionMethods::RemoveIfNotNull(ObjectsInsideTrigger,
                                    engine::Ref<engine::SceneObject>(&object));
  ExtensionMethods::InvokeSafe(OnIsNotActive);
}

}  // namespace TessalySDKSlim
