/*
 * Keeps the lists of enabled animators and particle systems and steps them once per frame,
 * animators first. The lists hold references that turn empty when their object goes, so a vanished
 * entry is skipped and later swept out. Each pass runs over a copy of its list, which lets
 * callbacks register and unregister freely.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"

namespace engine {

namespace {
// Registering twice leaves one entry; a second one would advance the item twice per frame.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
  for (auto& r : list)
    if (r.get() == &item) return;
  list.emplace_back(item);
}
// Drops empty references along with the item.
template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T& item) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Ref<T>& r) { return !r || r.get() == &item; }),
             list.end());
}
}  // namespace

void AnimationSystem::Add(Animator& animator) {
  AddOnce(animators_, animator);
}
void AnimationSystem::Remove(Animator& animator) {
  RemoveItem(animators_, animator);
}
void AnimationSystem::Add(ParticleSystem& system) {
  AddOnce(particles_, system);
}
void AnimationSystem::Remove(ParticleSystem& system) {
  RemoveItem(particles_, system);
}

void AnimationSystem::OnTweens(World& world) {
  const Time& t = world.time();
  // Snapshots: clip events may enable, disable, create or destroy animators and systems.
  animatorsPass_.assign(animators_.begin(), animators_.end());
  // An animator added during this loop waits for the next frame. One disabled meanwhile is still
  // visited, and Step itself turns it away.
  for (auto& r : animatorsPass_)
    if (Animator* a = r.get())
      a->Step(a->useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime, posing_);
  animatorsPass_.clear();
  // Copied after the animators have run, so a particle system that a clip event switched on ticks
  // in this same frame.
  particlesPass_.assign(particles_.begin(), particles_.end());
  for (auto& r : particlesPass_) {
    ParticleSystem* p = r.get();
    if (p && p->IsActiveAndEnabled())
      p->Tick(p->main.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
  }
  particlesPass_.clear();
  auto dead = [](const auto& r) { return !r; };
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(), dead), animators_.end());
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), dead), particles_.end());
}

}  // namespace engine
