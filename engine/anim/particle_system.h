#pragma once
// ParticleSystem: CPU particles emitted from a shape on the component's node, moved by their
// start velocity and gravity, and removed when their lifetime runs out. While playing, the
// AnimationSystem advances it by the frame time each frame; Simulate() advances it by a given
// time at once and leaves it paused, so a caller can step it on its own clock (for example in
// step with physics). Child systems are the particle systems on active objects below this one.
//
// Deterministic: particle k of a run draws its values from a generator seeded by the run's seed
// and k, so the same seed gives the same particles however the time is cut into steps. Runs
// with an automatic seed derive it from the object and the number of runs so far, so particles
// never draw from (and never disturb) the world's random sequence.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// A value drawn uniformly between `min` and `max` (both included); equal ends give a constant.
struct FloatRange {
  float min = 0, max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float value) : min(value), max(value) {}
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

/// A colour blended at random between two colours.
struct ColorRange {
  Color min = Color::White(), max = Color::White();
  constexpr ColorRange() = default;
  constexpr ColorRange(Color value) : min(value), max(value) {}
  constexpr ColorRange(Color lo, Color hi) : min(lo), max(hi) {}
};

enum class ParticleShape {
  Point,   // from the node's origin along its forward axis
  Sphere,  // from inside a sphere of `radius`, outwards
  Cone,    // from a disc of `radius` facing forward, spreading up to `angle` degrees
};

enum class ParticleSpace {
  Local,  // particles move with the node
  World,  // particles stay where they were emitted
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

/// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval`
/// seconds apart.
struct ParticleBurst {
  float time = 0;
  int count = 0;
  int cycles = 1;
  float interval = 0.01f;
};

struct Particle {
  Vec3 position;  // in the system's simulation space
  Vec3 velocity;  // units per second, same space
  Color startColor;
  Color color;
  float startSize = 1;
  float size = 1;
  float lifetime = 1;   // seconds the particle lives in all
  float remaining = 1;  // seconds it has left
};

class ParticleSystem : public Component {
 public:
  struct MainSettings {
    float duration = 5;  // seconds per emission cycle; at least 0.05
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    ColorRange startColor{Color::White()};
    float gravityModifier = 0;  // multiples of 9.81 units/s² downwards (world -Y)
    ParticleSpace simulationSpace = ParticleSpace::Local;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
  };
  struct EmissionSettings {
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
  };
  struct ShapeSettings {
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25;  // cone: degrees from the forward axis, below 90
    float radius = 1;
  };
  /// Multipliers blended over each particle's life (start → end); off by default.
  struct OverLifetimeSettings {
    bool enabled = false;
    Color startColor = Color::White(), endColor = Color::White();
    float startSize = 1, endSize = 1;
  };

  MainSettings main;
  EmissionSettings emission;
  ShapeSettings shape;
  OverLifetimeSettings overLifetime;
  bool useAutoRandomSeed = true;
  std::uint32_t randomSeed = 0;  // used when useAutoRandomSeed is false

  /// Starts or resumes; a system that is not emitting starts a new emission cycle (keeping
  /// the particles it has).
  void Play(bool withChildren = true);
  /// Stops emitting. StopEmitting lets the live particles play out; StopEmittingAndClear
  /// removes them at once.
  void Stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  /// Freezes the particles and the emission where they are, until Play or Simulate.
  void Pause(bool withChildren = true);
  /// Removes every live particle; emission goes on if it was on.
  void Clear(bool withChildren = true);
  /// Advances by `seconds` at once (× simulationSpeed) and leaves the system paused. With
  /// `restart` it first goes back to its start: no particles, a new cycle from time 0;
  /// without, it goes on from where it is (a stopped system starts a new cycle, as in Play).
  void Simulate(float seconds, bool withChildren = true, bool restart = true);
  /// Emits `count` particles now, whatever the emission settings and state.
  void Emit(int count);
  /// Makes room for as many particles as the current settings can keep alive at once (and for
  /// the bursts' bookkeeping), so that the first emission in a running game allocates nothing.
  /// Call once the system is configured; the settings may still change (it is only room).
  void Reserve();

  /// Running: emitting or still moving particles, and not paused.
  bool IsPlaying() const { return state_ == State::Playing; }
  bool IsPaused() const { return state_ == State::Paused; }
  bool IsStopped() const { return state_ == State::Stopped; }
  bool IsEmitting() const { return emitting_; }
  /// Has live particles or will emit more (here, or with `withChildren` in a child system).
  /// IsAlive() without an argument keeps its engine-wide meaning: not destroyed.
  bool IsAlive(bool withChildren) const;
  using Object::IsAlive;

  /// Seconds into the current emission cycle.
  float time() const { return static_cast<float>(time_); }
  /// The live particles, oldest first, in the simulation space.
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Where a particle is in world space.
  Vec3 WorldPosition(const Particle& p) const;
  /// The seed of the current run.
  std::uint32_t seed() const { return seed_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  enum class State { Stopped, Playing, Paused };
  struct Spawn {
    double time;  // within the emission cycle
    int count;
  };

  std::vector<ParticleSystem*> Targets(bool withChildren) const;
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void ClearSelf();
  void StartEmission();
  void EnsureSeed();
  /// One frame of a playing system.
  void Tick(float deltaTime);
  /// Ages the particles by `seconds` and emits what falls into that time.
  void Run(double seconds);
  /// `moving`: the particles' places and looks are kept up (AnimationSystem::posing); without,
  /// they are only made, aged and retired, which is all that IsAlive and the counts read.
  void EmitOver(double seconds, bool moving);
  /// Makes the next particle, `age` seconds old at the end of the current step.
  void SpawnOne(double age, Vec3 gravity, bool moving);
  Vec3 Gravity() const;
  double Duration() const;
  /// Whether particles are moved and coloured now (AnimationSystem::posing).
  bool Moving() const;

  std::vector<Particle> particles_;
  State state_ = State::Stopped;
  bool emitting_ = false;
  double time_ = 0;
  double sinceRateEmit_ = 0;
  std::vector<int> burstCyclesDone_;
  std::vector<Spawn> spawns_;  // EmitOver's, kept for its storage
  std::uint32_t seed_ = 0;
  bool seeded_ = false;
  std::uint32_t runs_ = 0;
  std::uint64_t emitted_ = 0;  // particles made (or skipped) in this run: the next one's index
};

}  // namespace engine
