/*
 * Play rewinds the particle system and sets a flag, and OnFixedUpdate advances the system while
 * that flag stands.
 */
#include "sdk/presentation/fixed_time_particle_system.h"

#include "engine/core/world.h"

namespace TessalySDKSlim {

void FixedTimeParticleSystem::Play() {
  if (ps) ps->Simulate(0, true, true);
  playing = true;
}

void FixedTimeParticleSystem::OnFixedUpdate() {
  // Restart is false here; with true, every step would begin again from zero.
  if (playing && ps) ps->Simulate(world().time().fixedDeltaTime, true, false);
}

}  // namespace TessalySDKSlim
