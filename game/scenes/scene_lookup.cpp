/*
 * Searches the object trees depth first by exact name, and adds a handle that caches hits and
 * remembers failed searches.
 */
#include "game/scenes/scene_lookup.h"

#include "engine/core/world.h"

namespace content {

namespace {

engine::SceneObject* Search(engine::SceneObject& o, std::string_view name) {
  if (!o.IsAlive()) return nullptr;
  if (o.name == name) return &o;
  for (engine::Node* child : o.node().children())
    if (engine::SceneObject* found = Search(child->sceneObject(), name)) return found;
  return nullptr;
}

}  // namespace

engine::SceneObject* FindAnyObject(engine::World& world, std::string_view name) {
  return world.FindInRoots([name](engine::SceneObject& root) { return Search(root, name); });
}

engine::SceneObject* NamedObject::Get(engine::World& world) {
  if (engine::SceneObject* o = ref_.get()) return o;
  // A miss is stored with its content version, so the walk over all objects is not repeated until
  // that version changes.
  if (missedAt_ == world.contentVersion()) return nullptr;
  ref_ = FindAnyObject(world, name_);
  missedAt_ = ref_ ? 0 : world.contentVersion();
  return ref_.get();
}

}  // namespace content
