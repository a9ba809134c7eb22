#pragma once
// Delivery of the service clients' completions: a completion is due after a number of
// unscaled seconds and runs on the main thread at the start of the first frame that reaches
// it (never inside the call that scheduled it), as the outside services' libraries do.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/world.h"

namespace engine::services {

class ServiceScheduler : public WorldSystem {
 public:
  explicit ServiceScheduler(World& world) : world_(&world) {}

  /// Runs `fn` in the first service step (frame start) at least `seconds` of unscaled time from
  /// now, never inside this call; equal due times run in the order they were scheduled.
  void After(double seconds, std::function<void()> fn);
  /// Completions not run yet.
  std::size_t Pending() const { return items_.size(); }

  void OnInput(World& world) override;
  int SystemOrder() const override { return -100; }

 private:
  struct Item {
    double due;
    std::uint64_t seq;
    std::function<void()> fn;
  };
  World* world_;
  std::vector<Item> items_;
  std::uint64_t nextSeq_ = 0;
};

}  // namespace engine::services
