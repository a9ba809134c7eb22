#include "sdk/base/persistent_object_guard.h"

#include "engine/core/scene_object.h"

namespace TessalySDKSlim {

int PersistentObjectGuard::SiblingIndex() const {
  const engine::Node& n = node();
  if (n.parent()) return n.GetSiblingIndex();
  // A root object counts among the roots of its own scene: objects already kept across scene
  // loads must not shift the index of the copy a reloaded scene brings.
  int index = 0;
  for (engine::SceneObject* root : world().Roots()) {
    if (root == &sceneObject()) return index;
    if (root->sceneName() == sceneObject().sceneName()) ++index;
  }
  return index;
}

void PersistentObjectGuard::OnCreate() {
  m_Key = sceneObject().name + "_" + std::to_string(SiblingIndex());
  auto& keys = PersistentObjectKeys();
  if (keys.count(m_Key) != 0) {
    world().Destroy(sceneObject());
    return;
  }
  keys.insert(m_Key);
  world().KeepAcrossScenes(sceneObject());
}

void PersistentObjectGuard::OnApplicationQuit() {
  PersistentObjectKeys().clear();
}

}  // namespace TessalySDKSlim
