/*
 * Keeps events and keys in time order as they are added, which lets Evaluate find the keys around
 * a moment by binary search.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

namespace engine {

Vec3 PoseCurve::Evaluate(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Both ends are handled above, so `next` has a key before it. Keys at 1 and 3 read at 1.5 give a
  // quarter of the way.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const PoseKey& k) { return t < k.time; });
  auto prev = next - 1;
  float span = next->time - prev->time;
  float f = span > 0 ? (time - prev->time) / span : 1.0f;
  return Lerp(prev->value, next->value, f);
}

AnimationClip& AnimationClip::AddEvent(float time, std::string function) {
  // A negative length counts as zero, because clamp needs its lower bound not to exceed the upper.
  float t = std::clamp(time, 0.0f, std::max(length, 0.0f));
  auto pos = std::upper_bound(events.begin(), events.end(), t,
                              [](float v, const AnimationEvent& e) { return v < e.time; });
  events.insert(pos, AnimationEvent{t, std::move(function)});
  return *this;
}

AnimationClip& AnimationClip::AddCurve(std::string path, PoseChannel channel,
                                       std::vector<PoseKey> keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
  curves.push_back(PoseCurve{std::move(path), channel, std::move(keys)});
  return *this;
}

}  // namespace engine
