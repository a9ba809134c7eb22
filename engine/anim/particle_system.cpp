/*
 * Runs CPU particle systems: control calls, frame steps and on-demand simulation. Public controls
 * fan out over Targets to each system, setting two separate things: state_, which says whether
 * Tick lets time pass, and emitting_, which says whether Run makes new particles. A system can
 * therefore be Playing with emission over until its last particle dies. Tick and Simulate both go
 * through Run, which ages and compacts the live particles, then has EmitOver work out what was due
 * in the step and SpawnOne build it. A seed must exist before anything spawns, and emitted_
 * numbers each particle due, made or not.
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/random.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr double kEps = 1e-9;
// Keeps EmitOver finite: a looping cycle of zero length would give zero-length segments, and the
// step would never be used up.
constexpr double kMinDuration = 0.05;

std::uint64_t Mix(std::uint64_t x) {
  // splitmix64 finaliser: neighbouring inputs give unrelated outputs.
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

float Sample(Random& r, FloatRange v) {
  // Takes one draw even when both ends are equal, so turning a constant into a range does not
  // shift the draws that follow.
  return v.min + (v.max - v.min) * r.Value();
}
Color Sample(Random& r, ColorRange c) {
  return Lerp(c.min, c.max, r.Value());
}
Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void Move(Particle& p, float dt, Vec3 gravity) {
  // Exact under constant acceleration, so the path does not depend on the step length.
  p.position += p.velocity * dt + gravity * (0.5f * dt * dt);
  // Must come after the position, which needs the velocity from the start of the step; swapped,
  // gravity would add 1.5·dt² instead of 0.5·dt².
  p.velocity += gravity * dt;
}

void UpdateLook(Particle& p, const ParticleSystem::OverLifetimeSettings& s) {
  if (!s.enabled) {
    p.color = p.startColor;
    p.size = p.startSize;
    return;
  }
  // Goes from 0 at birth to 1 at death: lifetime 5 with 2 left gives 0.6. Callers pass only
  // particles whose lifetime is above 0, so the division holds.
  float f = 1.0f - p.remaining / p.lifetime;
  p.color = Multiply(p.startColor, Lerp(s.startColor, s.endColor, f));
  p.size = p.startSize * Lerp(s.startSize, s.endSize, f);
}
}  // namespace

// ---- control ----

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) const {
  std::vector<ParticleSystem*> out{const_cast<ParticleSystem*>(this)};
  if (!withChildren) return out;
  // This system is already first in the list; listing it twice would make Simulate advance it
  // twice.
  for (ParticleSystem* child : sceneObject().GetComponentsInChildren<ParticleSystem>())
    if (child != this) out.push_back(child);
  return out;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : Targets(withChildren)) s->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleSystem* s : Targets(withChildren)) s->StopSelf(behavior);
}

// Leaves emitting_ alone, so a later Play resumes the same cycle instead of starting one.
void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* s : Targets(withChildren))
    if (s->state_ != State::Stopped) s->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : Targets(withChildren)) s->ClearSelf();
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  for (ParticleSystem* s : Targets(withChildren)) {
    if (restart) {
      s->particles_.clear();
      // Counts as a new run, so an automatic seed gives different particles on each restart; a
      // fixed randomSeed repeats them.
      s->StartEmission();
    } else if (s->state_ == State::Stopped) {
      s->StartEmission();
    }
    // Zero seconds still makes one emission pass, so a burst at time 0 shows at once.
    s->Run(static_cast<double>(std::max(0.0f, seconds)) * std::max(0.0f, s->main.simulationSpeed));
    s->state_ = State::Paused;
  }
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  // A system that was never started has no seed yet.
  EnsureSeed();
  const bool moving = Moving();
  const Vec3 g = moving ? Gravity() : Vec3{};
  for (int i = 0; i < count; ++i) SpawnOne(0, g, moving);
  // Emitted particles play out even on a system that was not running.
  if (state_ == State::Stopped && !particles_.empty()) state_ = State::Playing;
}

void ParticleSystem::Reserve() {
  // Alive at once: every burst of a cycle, plus what the rate emits over the longest lifetime
  // (a looping system overlaps its cycles that much); never more than the cap.
  const double longest = std::max({main.startLifetime.min, main.startLifetime.max, 0.0f});
  double alive = emission.rateOverTime > 0 ? emission.rateOverTime * longest + 1 : 0;
  std::size_t spawns = 0;
  for (const ParticleBurst& b : emission.bursts) {
    alive += static_cast<double>(std::max(b.count, 0)) * std::max(b.cycles, 1);
    spawns += static_cast<std::size_t>(std::max(b.cycles, 1));
  }
  const double cap = static_cast<double>(std::max(main.maxParticles, 0));
  // The cap is applied while the figure is still a double, so a huge rate cannot overflow the
  // cast. Rate 10 with lifetime 5 asks for 51 places, and a burst of 30 in 2 cycles adds 60.
  particles_.reserve(static_cast<std::size_t>(std::min(alive, cap)));
  spawns_.reserve(spawns);
  burstCyclesDone_.reserve(emission.bursts.size());
}

void ParticleSystem::PlaySelf() {
  if (!emitting_) StartEmission();
  state_ = State::Playing;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  emitting_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
    particles_.clear();
    state_ = State::Stopped;
    return;
  }
  if (state_ == State::Paused) state_ = State::Playing;  // the particles play out
  if (particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::ClearSelf() {
  particles_.clear();
  // Nothing is left to play out, so it stops now and not at the next Tick; a paused system stays
  // paused.
  if (state_ == State::Playing && !emitting_) state_ = State::Stopped;
}

void ParticleSystem::StartEmission() {
  ++runs_;
  // Forces a fresh seed, which has to be taken after runs_ has gone up because the automatic seed
  // includes it.
  seeded_ = false;
  EnsureSeed();
  emitted_ = 0;
  time_ = 0;
  sinceRateEmit_ = 0;
  burstCyclesDone_.assign(emission.bursts.size(), 0);
  emitting_ = true;
}

void ParticleSystem::EnsureSeed() {
  if (seeded_) return;
  seed_ = useAutoRandomSeed
              ? static_cast<std::uint32_t>(Mix(sceneObject().id() * 0x100000001B3ULL + runs_))
              : randomSeed;
  seeded_ = true;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  // Asked every frame by what hides an effect once it is over: no list of the systems.
  bool alive = emitting_ || !particles_.empty();
  if (alive || !withChildren) return alive;
  sceneObject().ForEachComponentInChildren<ParticleSystem>(
      [&](const ParticleSystem& s) { alive = alive || s.emitting_ || !s.particles_.empty(); });
  return alive;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return main.simulationSpace == ParticleSpace::Local ? node().TransformPoint(p.position)
                                                      : p.position;
}

void ParticleSystem::OnEnable() {
  world().Service<AnimationSystem>().Add(*this);
  if (main.playOnAwake && state_ == State::Stopped) PlaySelf();
}

void ParticleSystem::OnDisable() {
  // The lookup may find no service, in which case there is nothing to leave.
  if (auto* system = world().FindService<AnimationSystem>()) system->Remove(*this);
  particles_.clear();
  emitting_ = false;
  state_ = State::Stopped;
}

// ---- simulation ----

void ParticleSystem::Tick(float deltaTime) {
  if (state_ != State::Playing) return;
  Run(static_cast<double>(std::max(0.0f, deltaTime)) * std::max(0.0f, main.simulationSpeed));
  if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

double ParticleSystem::Duration() const {
  return std::max(static_cast<double>(main.duration), kMinDuration);
}

bool ParticleSystem::Moving() const {
  const auto* animation = world().FindService<AnimationSystem>();
  return !animation || animation->posing();
}

Vec3 ParticleSystem::Gravity() const {
  Vec3 g{0, -kGravity * main.gravityModifier, 0};
  // Local particles are stored in node space, so gravity is turned into it; otherwise a tilted
  // node would tilt the fall.
  return main.simulationSpace == ParticleSpace::Local ? node().InverseTransformDirection(g) : g;
}

void ParticleSystem::Run(double seconds) {
  const bool moving = Moving();
  const float dt = static_cast<float>(seconds);
  const Vec3 g = moving ? Gravity() : Vec3{};
  std::size_t kept = 0;
  for (Particle& p : particles_) {
    p.remaining -= dt;
    if (p.remaining <= 0) continue;
    if (moving) {
      Move(p, dt, g);
      UpdateLook(p, overLifetime);
    }
    // Survivors slide down over the dead in place. kept never passes the read position, and the
    // oldest-first order holds.
    particles_[kept++] = p;
  }
  particles_.resize(kept);
  // Comes after the ageing loop because SpawnOne already gives new particles their age within this
  // step.
  if (emitting_) EmitOver(seconds, moving);
}

void ParticleSystem::EmitOver(double seconds, bool moving) {
  const double duration = Duration();
  const Vec3 g = moving ? Gravity() : Vec3{};
  // A particle older than the longest lifetime at the end of the step is dead before it is
  // seen; it only takes up its index, so long steps cost no more than the live particles.
  const double longest = std::max({main.startLifetime.min, main.startLifetime.max, 0.0f});
  double done = 0;  // seconds of this step already emitted
  bool first = true;
  std::vector<Spawn>& spawns = spawns_;  // kept storage
  while (emitting_ && (first || done < seconds - kEps)) {
    first = false;
    // Cuts the step at the cycle's end. With duration 5, time_ 4.9 and a step of 0.3, the segments
    // are 0.1 and 0.2; something emitted 0.05 into the second has age 0.3 - 0.1 - 0.05 = 0.15. A
    // duration shortened below time_ gives an empty segment, and the cycle ends.
    const double segment = std::min(seconds - done, std::max(0.0, duration - time_));
    const double from = time_;
    const double to = time_ + segment;
    // Age at the end of the step of something emitted at cycle time t of this segment.
    auto ageOf = [&](double t) { return seconds - done - (t - from); };
    spawns.clear();
    for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
      const ParticleBurst& b = emission.bursts[i];
      // The counter outlives the step, so each repeat fires once per cycle although only the upper
      // time limit is tested.
      for (int& c = burstCyclesDone_[i]; c < b.cycles; ++c) {
        double t = b.time + c * static_cast<double>(std::max(b.interval, 0.0f));
        if (t > to + kEps || t >= duration) break;
        spawns.push_back({t, std::max(b.count, 0)});
      }
    }
    if (emission.rateOverTime > 0) {
      const double interval = 1.0 / emission.rateOverTime;
      // sinceRateEmit_ carries the wait over from earlier segments. At rate 10, a first segment of
      // 0.25 emits at 0.1 and 0.2 and leaves 0.05, so the next particle falls at 0.30.
      double t = from + (interval - sinceRateEmit_);
      if (t <= to + kEps) {
        const auto n = static_cast<std::uint64_t>(std::floor((to + kEps - t) / interval)) + 1;
        double last = t + static_cast<double>(n - 1) * interval;
        // Skip the ones that are dead by the end of the step.
        std::uint64_t skip = 0;
        double cutoff = from + seconds - done - longest;  // emitted at or before: dead
        if (t <= cutoff)
          skip = std::min(n, static_cast<std::uint64_t>(std::floor((cutoff - t) / interval)) + 1);
        // Skipped particles still use up indices. All of them lie before any live spawn, so
        // counting them early leaves live indices unchanged. At rate 10 and lifetime 1.05, a
        // 5-second cycle in one step skips 39 of 50.
        emitted_ += skip;
        for (std::uint64_t k = skip; k < n; ++k)
          spawns.push_back({t + static_cast<double>(k) * interval, 1});
        sinceRateEmit_ = to - last;
      } else {
        sinceRateEmit_ += segment;
      }
    }
    // In time order, ties in list order: an insertion sort, which needs no buffer (a stable
    // sort takes one per call) and is quick here (the bursts are few, each list in order).
    for (std::size_t i = 1; i < spawns.size(); ++i) {
      const Spawn s = spawns[i];
      std::size_t j = i;
      // The order matters because SpawnOne hands out indices, and so random draws, in this
      // sequence.
      for (; j > 0 && s.time < spawns[j - 1].time; --j) spawns[j] = spawns[j - 1];
      spawns[j] = s;
    }
    for (const Spawn& s : spawns) {
      // Times up to kEps past the segment are accepted and could give a slightly negative age.
      double age = std::max(0.0, ageOf(s.time));
      if (age >= longest) {
        emitted_ += static_cast<std::uint64_t>(s.count);
        continue;
      }
      for (int k = 0; k < s.count; ++k) SpawnOne(age, g, moving);
    }
    done += segment;
    time_ = to;
    if (time_ >= duration - kEps) {
      if (main.looping) {
        // sinceRateEmit_ is kept across the wrap, so intervals longer than a cycle work: one
        // particle per 8 s with duration 5 first appears 3 s into the second cycle.
        time_ = 0;
        std::fill(burstCyclesDone_.begin(), burstCyclesDone_.end(), 0);
      } else {
        time_ = duration;
        emitting_ = false;
      }
    }
  }
}

void ParticleSystem::SpawnOne(double age, Vec3 gravity, bool moving) {
  const std::uint64_t index = emitted_++;
  // The index is already spent, so particles dropped at the cap do not change the draws of later
  // ones.
  if (particleCount() >= std::max(main.maxParticles, 0)) return;
  // The index is mixed on its own first; a plain XOR would give seed 1, index 0 the same generator
  // as seed 0, index 1.
  Random r(Mix(seed_ ^ Mix(index)));
  Particle p;
  p.lifetime = std::max(Sample(r, main.startLifetime), 0.0f);
  if (!moving) {  // the lifetime is the particle's first draw, and all that its count needs
    if (age >= p.lifetime) return;
    p.remaining = p.lifetime - static_cast<float>(age);
    particles_.push_back(p);
    return;
  }
  const float speed = Sample(r, main.startSpeed);
  p.startSize = Sample(r, main.startSize);
  p.startColor = Sample(r, main.startColor);
  Vec3 position;
  Vec3 direction = Vec3::Forward();
  switch (shape.shape) {
    case ParticleShape::Point:
      break;
    case ParticleShape::Sphere: {
      Vec3 inside = r.InsideUnitSphere();
      position = inside * shape.radius;
      // Too close to the centre there is no usable outward direction, so forward stays.
      if (inside.SqrLength() > 1e-8f) direction = inside.Normalized();
      break;
    }
    case ParticleShape::Cone: {
      Vec2 d = r.InsideUnitCircle();
      float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * kDeg2Rad);
      position = Vec3(d.x * shape.radius, d.y * shape.radius, 0);
      // The tilt grows with distance from the axis: at 45 degrees, a point halfway out leaves at
      // about 27 degrees and the rim at the full angle.
      direction = Vec3(d.x * spread, d.y * spread, 1).Normalized();
      break;
    }
  }
  // Same test as in the branch without movement, so both keep the same particles.
  if (age >= p.lifetime) return;
  if (main.simulationSpace == ParticleSpace::World) {
    position = node().TransformPoint(position);
    direction = node().TransformDirection(direction);
  }
  const float a = static_cast<float>(age);
  const Vec3 v0 = direction * speed;
  p.position = position;
  p.velocity = v0;
  p.remaining = p.lifetime - a;
  // Carries the particle from its birth to the end of the step, so those born within one long step
  // are spread along their paths.
  Move(p, a, gravity);
  UpdateLook(p, overLifetime);
  particles_.push_back(p);
}

}  // namespace engine
