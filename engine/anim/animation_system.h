#pragma once
// The world service that steps animation each frame: in frame step 5, after the tweens and
// before the components' late update, it advances every enabled Animator and then every
// playing ParticleSystem by the frame time. Running after update, routines and delayed calls
// means a trigger set anywhere in those is taken in the same frame, and late update (cameras,
// followers) sees this frame's poses and particles. Components register themselves while
// enabled; nothing needs to be set up by hand.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

class Animator;
class ParticleSystem;

class AnimationSystem : public WorldSystem {
 public:
  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);

  /// Whether animators write their clips' poses to the nodes and particles move and change
  /// their looks (on unless switched off). Off, animators still take their transitions, keep
  /// their states' times and fire their clip events, and the nodes keep the pose they have;
  /// particles are still made, aged and retired (counts and IsAlive as before), where they
  /// were made: for a run that nobody watches and whose rules read no animated node nor
  /// particle (the balance simulator), where writing the poses was most of the pass.
  void SetPosing(bool on) { posing_ = on; }
  bool posing() const { return posing_; }

  void OnTweens(World& world) override;
  /// After the tweening library, so a state machine's pose wins over a tween on the same node.
  int SystemOrder() const override { return 100; }

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<ParticleSystem>> particles_;
  bool posing_ = true;
  // The pass's snapshots, kept so that a steady frame reuses their storage.
  std::vector<Ref<Animator>> animatorsPass_;
  std::vector<Ref<ParticleSystem>> particlesPass_;
};

}  // namespace engine
