#pragma once
// The Tenjin client is a switch only: the SDK reaches Tenjin through an empty hook that a game
// may fill, so nothing here talks to a service or records calls.
namespace engine {
class World;
}

namespace engine::services {

/// World service: world.Service<Tenjin>().
class Tenjin {
 public:
  explicit Tenjin(World&) {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }

 private:
  bool enabled_ = false;
};

}  // namespace engine::services
