#pragma once
// Finding the scene's objects by name, shown or hidden, for the components that watch a run
// (the sound cues, the trace, the autoplay bot). Lookups are cached: a cached object is looked
// up again only once it has been destroyed.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class World;
}

namespace content {

/// The first live object with this name, depth first through the roots in creation order,
/// hidden objects included; nullptr when there is none.
engine::SceneObject* FindAnyObject(engine::World& world, std::string_view name);

/// A named object of the scene, looked up on first use and again after it was destroyed.
class NamedObject {
 public:
  explicit NamedObject(std::string objectName = {}) : name_(std::move(objectName)) {}
  engine::SceneObject* Get(engine::World& world);
  /// Shown in the hierarchy (false when there is no such object).
  bool Visible(engine::World& world) { return Get(world) && ref_->activeInHierarchy(); }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  engine::Ref<engine::SceneObject> ref_;
  // The world's content version when a search last found nothing (the bot asks every frame
  // for windows that mostly do not exist; objects are named as they are made).
  std::uint64_t missedAt_ = 0;
};

}  // namespace content
