#pragma once
// A particle system stepped with physics instead of the frame rate: while playing, every
// physics step advances it (and its child systems) by exactly the fixed step.
#include "engine/anim/particle_system.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace TessalySDKSlim {

class FixedTimeParticleSystem : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> ps;
  bool playing = false;

  /// Puts the system back to its start (a 0 s simulation with restart), then plays.
  void Play();
  /// Stops stepping; the particles freeze where they are.
  void Stop() { playing = false; }

  void OnFixedUpdate() override;
};

}  // namespace TessalySDKSlim
