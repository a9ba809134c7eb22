/*
 * Checks a particle system's emission, ageing, seeding, spaces, shapes and play states in a small
 * test world. A system is driven in one of two ways: Play followed by world frames, or Simulate,
 * which advances it directly and leaves it paused so that later frames do not age it. Simulate's
 * second argument takes child systems along, and its third restarts the run instead of continuing
 * it. Results are read back from the particle list and the state queries, with expected values
 * worked out from rate, burst times and lifetime.
 */
#include "engine/anim/particle_system.h"

#include "engine/anim/animation_system.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/harness.h"

namespace {

using engine::ParticleBurst;
using engine::ParticleShape;
using engine::ParticleSpace;
using engine::ParticleStopBehavior;
using engine::ParticleSystem;
using engine::Vec3;

class ParticleSystemTest : public support::TestWorld {
 protected:
  // A system that emits nothing by itself: bursts only, long-lived particles.
  ParticleSystem& Make(const std::string& name, std::vector<ParticleBurst> bursts,
                       engine::Node* parent = nullptr) {
    // Built as a batch so that the settings are in place before the enabled hook runs.
    ParticleSystem* made = nullptr;
    world->BuildBatch([&] {
      auto& obj = world->CreateObject(name, parent);
      // The pointer carries the component out of the callback, so BuildBatch has to run the
      // callback before it returns; Make dereferences the pointer straight after.
      made = &obj.AddComponent<ParticleSystem>();
      made->main.playOnAwake = false;
      // Expected ages elsewhere count down from this value: after 1 s a particle has 5 - 1 = 4 s
      // left, unless the test sets its own lifetime.
      made->main.startLifetime = 5;
      made->emission.rateOverTime = 0;
      made->emission.bursts = std::move(bursts);
    });
    return *made;
  }
};

// Compares by index, so the two systems must also hold their particles in the same order. Position
// and remaining life get a tolerance because they build up over differently sized steps; size and
// colour are start values and must match exactly.
void ExpectSameParticles(const ParticleSystem& a, const ParticleSystem& b, float tolerance) {
  // Without equal counts the loop could index past the end of b. A failed ASSERT leaves this
  // helper but not the calling test.
  ASSERT_EQ(a.particleCount(), b.particleCount());
  for (int i = 0; i < a.particleCount(); ++i) {
    const auto& p = a.particles()[static_cast<std::size_t>(i)];
    const auto& q = b.particles()[static_cast<std::size_t>(i)];
    EXPECT_NEAR(p.position.x, q.position.x, tolerance) << i;
    EXPECT_NEAR(p.position.y, q.position.y, tolerance) << i;
    EXPECT_NEAR(p.position.z, q.position.z, tolerance) << i;
    EXPECT_NEAR(p.remaining, q.remaining, tolerance) << i;
    EXPECT_EQ(p.startSize, q.startSize) << i;
    EXPECT_EQ(p.startColor, q.startColor) << i;
  }
}

TEST_F(ParticleSystemTest, BurstsEmitTheirCountsUpToTheCap) {
  struct Case {
    const char* what;
    ParticleBurst burst;
    int maxParticles;
    double after;
    int expected;
  };
  // Burst fields are start time, count, cycles and interval. Three cycles 0.1 s apart fire at 0,
  // 0.1 and 0.2 s, so 0.15 s has seen two (60 particles) and 0.25 s all three (90). With a cap of
  // 50 the second cycle has room for 20 of its 30 and the third for none.
  const Case cases[] = {
      {"one burst at start", {0, 30, 1, 0.01f}, 1000, 1.0 / 60, 30},
      {"three cycles, not yet the last", {0, 30, 3, 0.1f}, 1000, 0.15, 60},
      {"three cycles", {0, 30, 3, 0.1f}, 1000, 0.25, 90},
      {"later burst not yet", {0.5f, 7, 1, 0.01f}, 1000, 0.4, 0},
      {"later burst", {0.5f, 7, 1, 0.01f}, 1000, 0.6, 7},
      {"capped", {0, 30, 3, 0.1f}, 50, 0.25, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleSystem& ps = Make("Burst", {c.burst});
    // The cap has to be set before Play, since the time-0 burst is emitted once the system runs.
    ps.main.maxParticles = c.maxParticles;
    ps.Play();
    Advance(c.after);
    EXPECT_EQ(ps.particleCount(), c.expected);
    world->Destroy(ps.sceneObject());
  }
}

TEST_F(ParticleSystemTest, RateEmitsOverTime) {
  ParticleSystem& ps = Make("Smoke", {});
  ps.emission.rateOverTime = 10;
  ps.Simulate(1.0f);
  EXPECT_EQ(ps.particleCount(), 10);
  // Continues to 1.55 s in total, where 10 per second gives 15.5 and the unfinished half particle
  // is not counted. Stopping between two whole numbers keeps rounding from tipping the result.
  ps.Simulate(0.55f, true, false);
  EXPECT_EQ(ps.particleCount(), 15);

  // A long run settles at rate x lifetime live particles.
  ps.main.startLifetime = 1;
  ps.emission.rateOverTime = 100;
  ps.Simulate(1000.0f);
  // Particles born in the last second are the ones still alive, 100 x 1 = 100. One more or less is
  // allowed because a birth and a death can fall on either side of the final moment.
  EXPECT_NEAR(ps.particleCount(), 100, 1);
  ps.Simulate(0.5f, true, false);
  EXPECT_NEAR(ps.particleCount(), 100, 1);
}

TEST_F(ParticleSystemTest, ParticlesExpireAtTheEndOfTheirLifetime) {
  ParticleSystem& ps = Make("Spark", {{0, 5, 1, 0.01f}});
  ps.main.startLifetime = 1;
  // Half the lifetime, so at 0.9 s emission is over while the particles have 0.1 s left. That
  // separates IsEmitting, already false, from IsPlaying, which holds until the last particle dies.
  ps.main.duration = 0.5f;
  ps.main.looping = false;
  ps.Play();
  Advance(0.9);
  EXPECT_EQ(ps.particleCount(), 5);
  EXPECT_NEAR(ps.particles()[0].remaining, 0.1f, 1e-4f);
  EXPECT_FALSE(ps.IsEmitting()) << "a non-looping system stops emitting after its duration";
  EXPECT_TRUE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsAlive(true));
  Advance(0.2);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.IsAlive(true));
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsStopped());
}

TEST_F(ParticleSystemTest, SimulateWithChildrenAndRestart) {
  ParticleSystem& parent = Make("Muzzle", {{0, 10, 1, 0.01f}});
  // Passing the parent's node puts this system below it in the scene, which is how the calls with
  // children reach it.
  ParticleSystem& child = Make("Smoke", {{0, 4, 1, 0.01f}}, &parent.node());
  child.main.startLifetime = 2;

  parent.Simulate(1.0f, true, true);
  ASSERT_EQ(parent.particleCount(), 10);
  ASSERT_EQ(child.particleCount(), 4);
  EXPECT_NEAR(parent.particles()[0].remaining, 4.0f, 1e-5f);
  EXPECT_NEAR(child.particles()[0].remaining, 1.0f, 1e-5f);
  EXPECT_TRUE(parent.IsPaused());
  EXPECT_TRUE(child.IsPaused());

  // Paused systems stay frozen while frames go by.
  Advance(0.5);
  EXPECT_NEAR(child.particles()[0].remaining, 1.0f, 1e-5f);

  // Going on without restart: the child's particles run out.
  parent.Simulate(0.5f, true, false);
  EXPECT_NEAR(child.particles()[0].remaining, 0.5f, 1e-5f);
  // Takes the child 0.1 s past its end (0.5 - 0.6), while the parent's particles still have 5 -
  // 2.1 = 2.9 s.
  parent.Simulate(0.6f, true, false);
  EXPECT_EQ(child.particleCount(), 0);
  EXPECT_EQ(parent.particleCount(), 10);

  // Restart with zero time: both back at their start, the time-0 bursts emitted again.
  parent.Simulate(0, true, true);
  ASSERT_EQ(parent.particleCount(), 10);
  ASSERT_EQ(child.particleCount(), 4);
  // Exact comparison works here because no time has passed since the burst was emitted.
  EXPECT_EQ(parent.particles()[0].remaining, 5.0f);
  EXPECT_EQ(child.particles()[0].remaining, 2.0f);
  EXPECT_EQ(parent.time(), 0.0f);

  // Without children only the parent moves.
  parent.Simulate(0.25f, false, false);
  EXPECT_NEAR(parent.particles()[0].remaining, 4.75f, 1e-5f);
  EXPECT_EQ(child.particles()[0].remaining, 2.0f);

  // Play resumes both from where Simulate left them.
  parent.Play();
  Step();
  EXPECT_LT(child.particles()[0].remaining, 2.0f);
}

TEST_F(ParticleSystemTest, ChildParticlesKeepTheEffectAlive) {
  ParticleSystem& flash = Make("Flash", {{0, 1, 1, 0.01f}});
  flash.main.startLifetime = 0.1f;
  flash.main.duration = 0.1f;
  flash.main.looping = false;
  ParticleSystem& smoke = Make("Smoke", {{0, 3, 1, 0.01f}}, &flash.node());
  smoke.main.startLifetime = 2;
  smoke.main.looping = false;
  smoke.main.duration = 0.1f;
  // Play on the parent starts the child too; smoke has playOnAwake off and is not played by
  // itself.
  flash.Play();
  Advance(0.5);
  // At 0.5 s the flash particle (0.1 s) is gone and the smoke has about 1.5 s left, so the answer
  // depends on whether children are asked.
  EXPECT_FALSE(flash.IsAlive(false));
  EXPECT_TRUE(flash.IsAlive(true));
  EXPECT_TRUE(flash.IsAlive()) << "the component itself is not destroyed";
  Advance(2.0);
  EXPECT_FALSE(flash.IsAlive(true));
}

// Steps its particle system by exactly one physics step per fixed update.
class FixedStepper : public engine::Component {
 public:
  // Not owned, and used without a null check, so it must be set before the first fixed update. The
  // test puts the stepper on the same object as its system.
  ParticleSystem* ps = nullptr;
  // Restart must be false: restarting would throw the system back to time 0 on each step and its
  // particles would not age.
  void OnFixedUpdate() override { ps->Simulate(world().time().fixedDeltaTime, true, false); }
};

TEST_F(ParticleSystemTest, SimulatedInFixedStepsFollowsPhysicsTimeNotFrames) {
  for (float frame : {1.0f / 30, 1.0f / 144}) {
    SCOPED_TRACE(frame);
    ParticleSystem& ps = Make("Fx", {{0, 2, 1, 0.01f}});
    // Emits the time-0 burst without ageing it and leaves the system paused, so the stepper alone
    // moves it on.
    ps.Simulate(0, true, true);
    auto& stepper = ps.sceneObject().AddComponent<FixedStepper>();
    stepper.ps = &ps;
    // The world's clock runs on through both frame rates, so the test needs the difference, not
    // the absolute time. Frames and fixed steps need not line up, which is why the expected age
    // uses this measured time and not 1.0.
    double fixedBefore = world->time().fixedTime;
    Advance(1.0, frame);
    double stepped = world->time().fixedTime - fixedBefore;
    ASSERT_EQ(ps.particleCount(), 2);
    EXPECT_NEAR(ps.particles()[0].remaining, 5.0 - stepped, 1e-4);
    EXPECT_TRUE(ps.IsPaused()) << "the frame itself never advances it";
    world->Destroy(ps.sceneObject());
    Step();
  }
}

TEST_F(ParticleSystemTest, StopWithoutClearLetsParticlesDieOut) {
  for (auto behavior :
       {ParticleStopBehavior::StopEmitting, ParticleStopBehavior::StopEmittingAndClear}) {
    bool clear = behavior == ParticleStopBehavior::StopEmittingAndClear;
    SCOPED_TRACE(clear ? "and clear" : "emitting only");
    ParticleSystem& ps = Make("Fire", {});
    ps.emission.rateOverTime = 20;
    ps.main.startLifetime = 1;
    ps.Play();
    Advance(1.5);
    int live = ps.particleCount();
    // 20 per second living 1 s settles at about 20; 19 leaves room for one at the boundary.
    EXPECT_GE(live, 19);
    ps.Stop(true, behavior);
    EXPECT_FALSE(ps.IsEmitting());
    if (clear) {
      EXPECT_EQ(ps.particleCount(), 0);
      EXPECT_TRUE(ps.IsStopped());
    } else {
      // Half a lifetime after Stop, the particles from the last half second before it remain,
      // roughly half of them.
      Advance(0.5);
      EXPECT_GT(ps.particleCount(), 0);
      EXPECT_LT(ps.particleCount(), live);
      EXPECT_TRUE(ps.IsPlaying()) << "still running while particles are alive";
      // Brings the time since Stop to 1.05 s, longer than the 1 s lifetime, so even a particle
      // born just before Stop is gone.
      Advance(0.55);
      EXPECT_EQ(ps.particleCount(), 0);
      EXPECT_TRUE(ps.IsStopped());
    }
    ps.Play();
    Advance(0.5);
    EXPECT_GT(ps.particleCount(), 0) << "Play after Stop emits again";
    world->Destroy(ps.sceneObject());
  }
}

TEST_F(ParticleSystemTest, ClearRemovesParticlesButKeepsEmitting) {
  ParticleSystem& ps = Make("Fire", {});
  ps.emission.rateOverTime = 10;
  ps.Play();
  Advance(0.5);
  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);
  Advance(0.5);
  EXPECT_GT(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, SameSeedGivesSameParticlesHoweverTimeIsStepped) {
  auto configure = [](ParticleSystem& ps) {
    // With automatic seeds the two systems would draw different values from the ranges below and
    // could not be compared.
    ps.useAutoRandomSeed = false;
    ps.randomSeed = 77;
    ps.emission.rateOverTime = 40;
    // Bursts at 0.2 and 0.5 s fall among the steady emission, so random values must be handed out
    // in the same order whether time comes in frames or in one piece.
    ps.emission.bursts = {{0.2f, 12, 2, 0.3f}};
    ps.main.startLifetime = {0.4f, 1.2f};
    ps.main.startSpeed = {1, 6};
    ps.main.startSize = {0.1f, 0.5f};
    ps.main.startColor = {engine::Color::Red(), engine::Color::Yellow()};
    ps.main.gravityModifier = 0.5f;
    ps.main.duration = 1;
    ps.shape.shape = ParticleShape::Cone;
  };
  ParticleSystem& stepped = Make("A", {});
  ParticleSystem& once = Make("B", {});
  configure(stepped);
  configure(once);

  stepped.Play();
  Advance(1.5);
  // One call covers the time the other system got in frames. The world clock is read because whole
  // frames may not add up to exactly 1.5 s; it equals the time since Play as nothing was stepped
  // earlier.
  once.Simulate(static_cast<float>(world->time().time));
  // Keeps the comparison from passing on two empty or nearly empty lists.
  ASSERT_GT(once.particleCount(), 20);
  ExpectSameParticles(stepped, once, 1e-3f);

  // A restart with a fixed seed repeats the run exactly.
  once.Simulate(0.7f, true, true);
  // A separate copy, because the next Simulate replaces the system's own particles.
  std::vector<engine::Particle> first = once.particles();
  once.Simulate(0.7f, true, true);
  ASSERT_EQ(first.size(), once.particles().size());
  for (std::size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(first[i].position, once.particles()[i].position);

  // Automatic seeds differ from run to run.
  once.useAutoRandomSeed = true;
  once.Simulate(0.7f, true, true);
  std::uint32_t seed = once.seed();
  once.Simulate(0.7f, true, true);
  EXPECT_NE(once.seed(), seed);
}

// With posing off (the simulator: nobody looks), particles are made, aged and retired as
// before, so counts and IsAlive follow the same course frame by frame, but they stay where
// they were made.
TEST_F(ParticleSystemTest, WithoutPosingCountsAndLifeAreTheSameAndNothingMoves) {
  auto configure = [](ParticleSystem& ps) {
    ps.useAutoRandomSeed = false;
    ps.randomSeed = 5;
    ps.emission.rateOverTime = 30;
    ps.emission.bursts = {{0.1f, 8, 2, 0.25f}};
    ps.main.startLifetime = {0.2f, 0.9f};
    ps.main.startSpeed = {1, 4};
    ps.main.duration = 0.6f;
    ps.main.looping = false;
    // Rate and bursts ask for about 18 + 16 = 34 particles, so the cap can come into play. Then a
    // particle retired at the wrong time would also change how many can be born later.
    ps.main.maxParticles = 20;
    ps.shape.shape = ParticleShape::Sphere;
  };
  // Records count and liveness after each frame, so comparing two results compares the whole
  // course. The last birth is by 0.6 s and the longest life 0.9 s, so everything is over by 1.5 s,
  // within 100 frames of 1/60 s.
  auto course = [&](ParticleSystem& ps) {
    configure(ps);
    ps.Play();
    std::vector<std::pair<int, bool>> seen;
    for (int frame = 0; frame < 100; ++frame) {
      Step();
      seen.emplace_back(ps.particleCount(), ps.IsAlive(true));
    }
    return seen;
  };
  const auto posed = course(Make("Posed", {}));
  ASSERT_TRUE(posed.front().second);
  ASSERT_FALSE(posed.back().second) << "the effect ends within the run";

  // This switches the whole world, not one system, so the posed run has to come first.
  world->Service<engine::AnimationSystem>().SetPosing(false);
  ParticleSystem& still = Make("Still", {});
  configure(still);
  still.Play();
  // Three frames are 0.05 s, enough for the first particle at 30 per second. The shortest life is
  // 0.2 s, so the front particle is still the same one a frame later, and at a speed of at least 1
  // it would visibly have moved.
  Step(3);
  ASSERT_GT(still.particleCount(), 0);
  const Vec3 first = still.particles().front().position;
  Step();
  EXPECT_EQ(still.particles().front().position, first);
  EXPECT_EQ(course(Make("Unposed", {})), posed);
}

TEST_F(ParticleSystemTest, ParticlesFlyUnderGravityInTheirSpace) {
  for (auto space : {ParticleSpace::World, ParticleSpace::Local}) {
    SCOPED_TRACE(space == ParticleSpace::World ? "world" : "local");
    ParticleSystem& ps = Make("Shot", {{0, 1, 1, 0.01f}});
    ps.node().SetPosition({1, 2, 3});
    ps.node().SetEulerAngles({0, 90, 0});  // forward is +X
    ps.shape.shape = ParticleShape::Point;
    ps.main.startSpeed = 5;
    ps.main.gravityModifier = 1;
    ps.main.simulationSpace = space;
    ps.Simulate(0.5f);
    ASSERT_EQ(ps.particleCount(), 1);
    // After 0.5 s at speed 5 along +X, x is 1 + 2.5 = 3.5. Gravity takes half of 9.81 x 0.5
    // squared from y: 2 - 1.226 = 0.774.
    Vec3 expected{1 + 2.5f, 2 - 0.5f * 9.81f * 0.25f, 3};
    Vec3 at = ps.WorldPosition(ps.particles()[0]);
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
    EXPECT_NEAR(at.z, expected.z, 1e-4f);

    // Moving the emitter carries local particles along and leaves world ones behind.
    ps.node().SetPosition({1, 12, 3});
    at = ps.WorldPosition(ps.particles()[0]);
    EXPECT_NEAR(at.y, space == ParticleSpace::Local ? expected.y + 10 : expected.y, 1e-4f);
    world->Destroy(ps.sceneObject());
  }
}

TEST_F(ParticleSystemTest, ShapesPlaceParticlesWhereExpected) {
  ParticleSystem& sphere = Make("Sphere", {{0, 50, 1, 0.01f}});
  sphere.shape.shape = ParticleShape::Sphere;
  sphere.shape.radius = 2;
  sphere.main.startSpeed = 0;
  ParticleSystem& cone = Make("Cone", {{0, 50, 1, 0.01f}});
  cone.shape.shape = ParticleShape::Cone;
  cone.shape.angle = 30;
  cone.shape.radius = 0.5f;
  // The speed must not be zero, because the angle check below normalises the velocity.
  cone.main.startSpeed = 1;
  // Zero time emits the burst without moving it, so the positions read below are the spawn points.
  sphere.Simulate(0);
  cone.Simulate(0);
  for (const auto& p : sphere.particles()) EXPECT_LE(p.position.Length(), 2.0f + 1e-4f);
  for (const auto& p : cone.particles()) {
    EXPECT_EQ(p.position.z, 0.0f);
    EXPECT_LE(Vec3(p.position.x, p.position.y, 0).Length(), 0.5f + 1e-4f);
    // For a unit vector, z is the cosine of its angle to forward (+Z): 0.866 gives 30 degrees, the
    // edge of the cone.
    float fromForward = std::acos(p.velocity.Normalized().z) * engine::kRad2Deg;
    EXPECT_LE(fromForward, 30.0f + 1e-3f);
  }
}

TEST_F(ParticleSystemTest, PlayOnAwakeAndDisable) {
  // Made directly because Make turns playOnAwake off, the very setting tested here.
  auto& obj = world->CreateObject("Ambient");
  auto& ps = obj.AddComponent<ParticleSystem>();  // plays on awake by default
  EXPECT_TRUE(ps.IsPlaying());
  Advance(1.0);
  EXPECT_GT(ps.particleCount(), 0);
  obj.SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.IsStopped());
  // Play on awake applies again on reactivation, not just when the component is first added.
  obj.SetActive(true);
  EXPECT_TRUE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, PausedSystemKeepsItsParticles) {
  ParticleSystem& ps = Make("Fire", {{0, 3, 1, 0.01f}});
  ps.Play();
  Advance(0.5);
  ps.Pause();
  float remaining = ps.particles()[0].remaining;
  Advance(1.0);
  EXPECT_EQ(ps.particles()[0].remaining, remaining);
  EXPECT_TRUE(ps.IsAlive(true));
  ps.Play();
  Step();
  // Less than the paused value means ageing went on from there; a restarted burst would be back
  // near 5 s.
  EXPECT_LT(ps.particles()[0].remaining, remaining);
  EXPECT_EQ(ps.particleCount(), 3) << "resuming does not restart the bursts";
}

}  // namespace
