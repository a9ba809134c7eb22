#pragma once
// Animation clips: a length, a loop flag, events that call operations by name at given times,
// and keyframed local poses (position, rotation as Euler degrees, scale) of named nodes below
// the animated object. Clips are built in code and shared, read-only, by many animators.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// At `time` seconds into the clip, the operation `function` is called by name on every
/// component of the animated object that declares it.
struct AnimationEvent {
  float time = 0;
  std::string function;
};

enum class PoseChannel { Position, Rotation, Scale };

struct PoseKey {
  float time = 0;
  Vec3 value;  // position, Euler degrees, or scale
};

/// One keyframed channel of one node. `path` names the node relative to the animated object:
/// "" is the object itself, "Arm/Hand" the child "Hand" of its child "Arm".
struct PoseCurve {
  std::string path;
  PoseChannel channel = PoseChannel::Position;
  std::vector<PoseKey> keys;  // ascending time

  /// Linear interpolation between the neighbouring keys; held flat before the first key and
  /// after the last. Rotations interpolate their Euler angles, so a key at 360 is a full turn.
  Vec3 Evaluate(float time) const;
};

struct AnimationClip {
  AnimationClip() = default;
  AnimationClip(std::string clipName, float clipLength, bool looping = false)
      : name(std::move(clipName)), length(clipLength), loop(looping) {}

  std::string name;
  float length = 1;  // seconds; 0 makes a clip that ends as soon as it starts
  bool loop = false;
  std::vector<AnimationEvent> events;  // ascending time
  std::vector<PoseCurve> curves;

  /// Adds an event, keeping the events in time order (events at the same time keep the order
  /// in which they were added). A time outside [0, length] is clamped into it.
  AnimationClip& AddEvent(float time, std::string function);
  /// Adds a keyframed channel; the keys are sorted by time.
  AnimationClip& AddCurve(std::string path, PoseChannel channel, std::vector<PoseKey> keys);
};

}  // namespace engine
