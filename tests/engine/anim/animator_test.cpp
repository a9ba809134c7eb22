/*
 * Checks the animator state machine by running real frames: controllers are built from clips,
 * states and transitions, an Animator is put on an object in a test world, and time is stepped.
 * Clip events reach an EventLog on the same object by name, so the tests read back which events
 * fired and when, along with the current state, state time and node poses. Parameters and triggers
 * are set between steps and take effect at the next step. The fixture's log pointer follows the
 * object made last, so a test with two animated objects must save the first log before making the
 * second.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animation_system.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::PoseChannel;
using engine::Vec3;

// Receives the clip events of its object and records when each came.
class EventLog : public engine::Component {
 public:
  // The time is the world clock at the moment of the call, not the position in the clip, so delays
  // can be measured against the moment a trigger was set.
  struct Call {
    std::string name;
    double time;
  };
  // Kept in firing order, which lets a test check which event came first as well as how many came.
  std::vector<Call> calls;
  // Both pointers may stay null, and then "Hit" is only recorded and "CloseGun" does nothing. A
  // test sets them after MakeAnimated, since that is what creates the log.
  Animator* disableOnHit = nullptr;
  Animator* closeOnCall = nullptr;

  int Count(const std::string& name) const {
    int n = 0;
    for (auto& c : calls)
      if (c.name == name) ++n;
    return n;
  }

 protected:
  // Clip events and Invoke find their target by these names. An event with a name that is missing
  // here, such as "NobodyListens", has no receiver and is reported instead. Capturing the name
  // pointer by value is enough because it points to a string literal.
  void DeclareCallables(Callables& table) override {
    for (const char* name : {"GunClosed", "Start", "Quarter", "After"})
      table.Add(name, [this, name] { Record(name); });
    // Records before disabling, so the hit itself is counted even though it stops the animator in
    // the middle of its events.
    table.Add("Hit", [this] {
      Record("Hit");
      if (disableOnHit) disableOnHit->SetEnabled(false);
    });
    table.Add("CloseGun", [this] {
      if (closeOnCall) closeOnCall->SetTrigger("Close");
    });
  }

 private:
  void Record(const std::string& name) { calls.push_back({name, world().time().time}); }
};

// The revolver's machine: idle until "Close", then a closing clip that ends in "GunClosed" and
// goes back to idle.
std::shared_ptr<AnimatorController> GunController(float closingSpeed = 1) {
  auto close = std::make_shared<AnimationClip>("Close", 0.5f);
  // The event lies exactly on the clip's end, so it must fire in the frame that also leaves for
  // "Idle" through next.
  close->AddEvent(0.5f, "GunClosed");
  auto c = std::make_shared<AnimatorController>("Gun");
  c->AddState("Idle");
  auto& closing = c->AddState("Closing", close);
  closing.next = "Idle";
  closing.speed = closingSpeed;
  c->AddTransition("Idle", "Closing").Trigger("Close");
  return c;
}

class AnimatorTest : public support::TestWorld {
 protected:
  // Gives the object its log and animator and points events at the new log, replacing the earlier
  // one. The controller is shared and read-only for the animator, but a test that keeps its own
  // pointer can still add to it.
  Animator& MakeAnimated(std::shared_ptr<const AnimatorController> controller,
                         const std::string& name = "Gun") {
    auto& obj = world->CreateObject(name);
    events = &obj.AddComponent<EventLog>();
    auto& animator = obj.AddComponent<Animator>();
    animator.SetController(std::move(controller));
    return animator;
  }
  EventLog* events = nullptr;
};

TEST_F(AnimatorTest, CloseTriggerPlaysClipWhoseEndEventFiresByName) {
  struct Case {
    float animatorSpeed;
    float stateSpeed;
    double expectedDelay;
  };
  // The delay is the clip's length divided by both speeds: 0.5 / (2 x 1) = 0.25 s, and 0.5 / (1 x
  // 0.5) = 1 s.
  for (const Case& c : {Case{1, 1, 0.5}, Case{2, 1, 0.25}, Case{1, 0.5f, 1.0}}) {
    SCOPED_TRACE(testing::Message() << "speed " << c.animatorSpeed << " x " << c.stateSpeed);
    Animator& gun = MakeAnimated(GunController(c.stateSpeed));
    gun.speed = c.animatorSpeed;
    Advance(0.3);
    EXPECT_EQ(gun.currentStateName(), "Idle");
    EXPECT_TRUE(events->calls.empty());

    gun.SetTrigger("Close");
    double setAt = world->time().time;
    Step();
    EXPECT_EQ(gun.currentStateName(), "Closing");
    EXPECT_FALSE(gun.IsTriggerSet("Close")) << "taking the transition consumes the trigger";
    // Stops shortly before the event is due, then goes 0.1 s further, past it. The event must fall
    // between the two checks, and its time may be off by one frame at 60 frames per second.
    Advance(c.expectedDelay - 0.05);
    EXPECT_EQ(events->Count("GunClosed"), 0);
    Advance(0.1);
    ASSERT_EQ(events->Count("GunClosed"), 1);
    EXPECT_NEAR(events->calls[0].time - setAt, c.expectedDelay, 1.0 / 60 + 1e-6);
    EXPECT_EQ(gun.currentStateName(), "Idle");
    // Another second in "Idle" shows that the finished clip does not fire its end event again.
    Advance(1.0);
    EXPECT_EQ(events->Count("GunClosed"), 1);
    // Each case makes its own gun, so the old one is removed first. The log goes with it, and
    // events must not be read again until the next MakeAnimated.
    world->Destroy(gun.sceneObject());
    Step();
  }
}

TEST_F(AnimatorTest, TriggerSetByDelayedCallIsTakenInTheSameFrame) {
  Animator& gun = MakeAnimated(GunController());
  events->closeOnCall = &gun;
  // The call runs inside the next Step. The state time above zero shows that animators advance
  // after delayed calls in a frame, and that the new state already receives that frame's time.
  events->Invoke("CloseGun", 0.0f);
  Step();
  EXPECT_EQ(gun.currentStateName(), "Closing");
  EXPECT_GT(gun.stateTime(), 0.0);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keeping state" : "resetting state");
    Animator& gun = MakeAnimated(GunController());
    gun.keepStateOnDisable = keep;
    gun.SetTrigger("Close");
    Advance(0.2);
    double before = gun.stateTime();
    gun.SetEnabled(false);
    Advance(1.0);
    // Holds for both settings: even with keepStateOnDisable false, the state time stays readable
    // while disabled, and the reset shows only once the animator is enabled again.
    EXPECT_EQ(gun.stateTime(), before);
    EXPECT_EQ(events->Count("GunClosed"), 0);
    gun.Advance(1.0f);  // asking by hand changes nothing either
    EXPECT_EQ(events->Count("GunClosed"), 0);

    gun.SetEnabled(true);
    EXPECT_EQ(gun.currentStateName(), keep ? "Closing" : "Idle");
    // With the state kept, about 0.2 s of the 0.5 s clip has run, so another 0.5 s passes its end.
    // After a reset the gun is idle and its trigger is already used up, so nothing fires.
    Advance(0.5);
    EXPECT_EQ(events->Count("GunClosed"), keep ? 1 : 0);
    world->Destroy(gun.sceneObject());
    Step();
  }
}

TEST_F(AnimatorTest, AnimatorOnInactiveObjectDoesNotAdvance) {
  Animator& gun = MakeAnimated(GunController());
  gun.keepStateOnDisable = true;
  gun.SetTrigger("Close");
  // One frame takes the trigger, so the object is deactivated while already in "Closing". The 0.6
  // s after reactivation then covers what is left of the 0.5 s clip.
  Step();
  gun.sceneObject().SetActive(false);
  Advance(1.0);
  EXPECT_EQ(events->Count("GunClosed"), 0);
  gun.sceneObject().SetActive(true);
  Advance(0.6);
  EXPECT_EQ(events->Count("GunClosed"), 1);
}

TEST_F(AnimatorTest, EventThatDisablesTheAnimatorStopsTheRestOfTheClip) {
  // A hit character turns into a ragdoll from inside a clip event.
  auto clip = std::make_shared<AnimationClip>("Shot", 0.2f);
  // "Hit" and the first "After" share the time 0.1 and fire in the order added. Disabling inside
  // "Hit" must therefore stop an event due in the same frame as well as the later one.
  clip->AddEvent(0.1f, "Hit").AddEvent(0.1f, "After").AddEvent(0.2f, "After");
  auto c = std::make_shared<AnimatorController>("Character");
  c->AddState("Shot", clip).next = "Idle";
  c->AddState("Idle");
  Animator& character = MakeAnimated(c, "Character");
  events->disableOnHit = &character;
  Advance(1.0);
  EXPECT_EQ(events->Count("Hit"), 1);
  EXPECT_EQ(events->Count("After"), 0);
  // Still "Shot": the disabled animator never reaches the clip's end, so next is not followed.
  EXPECT_EQ(character.currentStateName(), "Shot");
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryState) {
  auto shoot = std::make_shared<AnimationClip>("Shoot", 0.5f);
  auto c = std::make_shared<AnimatorController>("Character");
  c->AddState("Idle");
  c->AddState("Aim");
  c->AddState("Shoot", shoot).next = "Idle";
  c->AddTransition("Idle", "Aim").Trigger("AimHead");
  // Same trigger from the state itself and from any state: any state goes first.
  c->AddTransition("Aim", "Idle").Trigger("Shoot");
  // "Idle" has no transition of its own for "Shoot" and can leave only through this one. From
  // "Aim" both match, and ending in "Shoot" instead of "Idle" shows which is tried first.
  c->AddAnyStateTransition("Shoot").Trigger("Shoot");
  Animator& a = MakeAnimated(c, "Character");

  a.SetTrigger("Shoot");
  Step();
  EXPECT_EQ(a.currentStateName(), "Shoot");
  Advance(0.6);
  EXPECT_EQ(a.currentStateName(), "Idle");

  a.SetTrigger("AimHead");
  Step();
  EXPECT_EQ(a.currentStateName(), "Aim");
  a.SetTrigger("Shoot");
  Step();
  EXPECT_EQ(a.currentStateName(), "Shoot");

  // Without ToSelf the trigger does not restart the state; it waits, set, for the next chance.
  Advance(0.2);
  double t = a.stateTime();
  a.SetTrigger("Shoot");
  Step();
  EXPECT_EQ(a.currentStateName(), "Shoot");
  EXPECT_GT(a.stateTime(), t);
  EXPECT_TRUE(a.IsTriggerSet("Shoot"));
  // Without this reset the waiting trigger would be taken as soon as the clip returned to "Idle",
  // and the state would go back to "Shoot" before the last check.
  a.ResetTrigger("Shoot");
  Advance(0.5);
  EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionToSelfRestartsTheState) {
  auto shoot = std::make_shared<AnimationClip>("Shoot", 0.5f);
  // An event at time 0 fires on entering the state, so its count tells how many times the state
  // was entered, restarts included.
  shoot->AddEvent(0, "Start");
  auto c = std::make_shared<AnimatorController>("Character");
  c->AddState("Shoot", shoot);
  c->AddAnyStateTransition("Shoot").Trigger("Shoot").ToSelf();
  Animator& a = MakeAnimated(c, "Character");
  Advance(0.3);
  EXPECT_EQ(events->Count("Start"), 1);
  a.SetTrigger("Shoot");
  Step();
  // A restarted state has run for one frame at most, where without the restart it would be past
  // 0.3 s.
  EXPECT_LT(a.stateTime(), 0.02);
  EXPECT_EQ(events->Count("Start"), 2);
  EXPECT_FALSE(a.IsTriggerSet("Shoot"));
}

TEST_F(AnimatorTest, ParameterConditionsChooseTransitions) {
  auto c = std::make_shared<AnimatorController>("Params");
  c->AddState("Idle");
  for (const char* s : {"Walk", "Run", "Fall", "Grounded", "Three"}) c->AddState(s);
  c->AddBool("Grounded", true);
  c->AddInt("Count");
  // "Speed" is not declared with an Add call, yet Validate reports nothing: naming a parameter in
  // a condition is enough to create it.
  c->AddTransition("Idle", "Walk").Greater("Speed", 0.1f);
  c->AddTransition("Walk", "Run").Greater("Speed", 2.0f);
  c->AddTransition("Run", "Idle").Less("Speed", 0.1f);
  c->AddTransition("Idle", "Fall").IfNot("Grounded");
  c->AddTransition("Fall", "Grounded").If("Grounded");
  c->AddTransition("Idle", "Three").Equals("Count", 3);
  c->AddTransition("Three", "Idle").NotEqual("Count", 3);
  EXPECT_TRUE(c->Validate().empty());
  Animator& a = MakeAnimated(c, "Body");

  struct Case {
    const char* what;
    std::function<void(Animator&)> set;
    const char* expected;
  };
  // The order matters, as one animator runs through all the cases and each starts in the state the
  // last one left. Speed 3 gives "Run" only because the machine already stands in "Walk"; from
  // "Idle" it would lead to "Walk".
  const std::vector<Case> cases = {
      {"below threshold", [](Animator& x) { x.SetFloat("Speed", 0.05f); }, "Idle"},
      {"float above", [](Animator& x) { x.SetFloat("Speed", 1.0f); }, "Walk"},
      {"float above second", [](Animator& x) { x.SetFloat("Speed", 3.0f); }, "Run"},
      {"float below", [](Animator& x) { x.SetFloat("Speed", 0.0f); }, "Idle"},
      {"bool false", [](Animator& x) { x.SetBool("Grounded", false); }, "Fall"},
      {"bool true", [](Animator& x) { x.SetBool("Grounded", true); }, "Grounded"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    k.set(a);
    Step();
    EXPECT_EQ(a.currentStateName(), k.expected);
  }
  // "Grounded" has no way out, so the machine is put back by hand. Speed is 0 and the bool is true
  // here, which leaves "Count" as the only parameter that can move it.
  a.Play("Idle");
  a.SetInteger("Count", 2);
  Step();
  EXPECT_EQ(a.currentStateName(), "Idle");
  a.SetInteger("Count", 3);
  Step();
  EXPECT_EQ(a.currentStateName(), "Three");
  EXPECT_EQ(a.GetInteger("Count"), 3) << "only triggers are consumed";
  a.SetInteger("Count", 4);
  Step();
  EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ClipPosesInterpolateNodesAlongPaths) {
  auto raise = std::make_shared<AnimationClip>("Raise", 1.0f);
  raise->AddCurve("Arm", PoseChannel::Position, {{0, {0, 0, 0}}, {1, {0, 2, 0}}});
  // The keys are given latest first on purpose of the check: the curve must still run from 0 to
  // 360 degrees. Paths start at the animator's own node, and the empty path below is that node
  // itself.
  raise->AddCurve("Arm/Hand", PoseChannel::Rotation, {{1, {0, 360, 0}}, {0, {0, 0, 0}}});
  raise->AddCurve("", PoseChannel::Scale, {{0, {1, 1, 1}}, {0.5f, {2, 2, 2}}});
  auto spin = std::make_shared<AnimationClip>("Spin", 1.0f, true);
  spin->AddCurve("Arm", PoseChannel::Position, {{0, {0, 0, 0}}, {0.5f, {4, 0, 0}}, {1, {0, 0, 0}}});
  auto c = std::make_shared<AnimatorController>("Character");
  c->AddState("Idle");
  c->AddState("Raise", raise);
  c->AddState("Spin", spin);

  auto& root = world->CreateObject("Character");
  auto& arm = world->CreateObject("Arm", &root.node());
  auto& hand = world->CreateObject("Hand", &arm.node());
  auto& a = root.AddComponent<Animator>();
  a.SetController(c);

  a.Play("Raise");
  // A quarter of the way through: the arm is at 2 x 0.25 = 0.5, the hand at 360 x 0.25 = 90
  // degrees, and the scale, whose last key is at 0.5 s, at 1 + 0.25 / 0.5 = 1.5.
  Step(1, 0.25f);
  EXPECT_NEAR(arm.node().localPosition().y, 0.5f, 1e-5f);
  EXPECT_NEAR(hand.node().localEulerAngles().y, 90.0f, 1e-3f) << "a key at 360 is a full turn";
  EXPECT_NEAR(root.node().localScale().x, 1.5f, 1e-5f);
  Step(1, 0.25f);
  EXPECT_NEAR(arm.node().localPosition().y, 1.0f, 1e-5f);
  EXPECT_NEAR(root.node().localScale().x, 2.0f, 1e-5f);
  Step(1, 0.25f);
  EXPECT_NEAR(arm.node().localPosition().y, 1.5f, 1e-5f);
  EXPECT_NEAR(root.node().localScale().x, 2.0f, 1e-5f) << "held after the last key";
  Step(4, 0.25f);
  EXPECT_NEAR(arm.node().localPosition().y, 2.0f, 1e-5f) << "a finished clip holds its end";
  EXPECT_GE(a.normalizedTime(), 1.0f);

  a.Play("Spin");
  // In the second loop the time wraps to 0.25 s, halfway to the key at 0.5 s, so x is 2. The
  // normalized time does not wrap and keeps counting loops.
  Step(5, 0.25f);  // 1.25 s: a quarter into the second loop
  EXPECT_NEAR(arm.node().localPosition().x, 2.0f, 1e-5f);
  EXPECT_NEAR(a.normalizedTime(), 1.25f, 1e-5f);
}

// An animator resolves its controller's names and its clips' paths once; what it resolved
// must follow a controller that grew after it was set, and a posed node that was replaced.
TEST_F(AnimatorTest, ResolvedNamesFollowAGrownControllerAndAReplacedNode) {
  auto c = GunController();
  Animator& gun = MakeAnimated(c);
  // Lets the animator run with the small controller first, so the state and transition added next
  // come after its names were resolved.
  Step();
  c->AddState("Jammed");
  c->AddAnyStateTransition("Jammed").Trigger("Close");  // the trigger exists already
  gun.SetTrigger("Close");
  Step();
  EXPECT_EQ(gun.currentStateName(), "Jammed") << "transitions from any state come first";
  EXPECT_FALSE(gun.IsTriggerSet("Close"));

  auto raise = std::make_shared<AnimationClip>("Raise", 1.0f, true);
  // Both keys hold the same position, so the arm must be at y = 1 whatever the clip's time is when
  // the new node is found.
  raise->AddCurve("Arm", PoseChannel::Position, {{0, {0, 1, 0}}, {1, {0, 1, 0}}});
  auto body = std::make_shared<AnimatorController>("Body");
  body->AddState("Raise", raise);
  auto& root = world->CreateObject("Body");
  world->CreateObject("Arm", &root.node());
  root.AddComponent<Animator>().SetController(body);
  Step();
  world->Destroy(root.node().Find("Arm")->sceneObject());
  // A frame runs with no "Arm" at all, so the animator has to look the path up again once a new
  // node of that name appears.
  Step();
  auto& newArm = world->CreateObject("Arm", &root.node());
  Step();
  EXPECT_NEAR(newArm.node().localPosition().y, 1.0f, 1e-5f);
}

// A frame that finds no transition to take does not look again until the state, a parameter
// or the controller changes; each of these must still be seen at the next frame.
TEST_F(AnimatorTest, TransitionsAreSeenAfterEveryKindOfChangeOfASettledMachine) {
  auto c = std::make_shared<AnimatorController>("Settle");
  c->AddState("Idle");
  c->AddState("Walk");
  c->AddState("Far");
  c->AddBool("Ready", true);
  c->AddFloat("Speed");
  c->AddTransition("Walk", "Idle").Less("Speed", 0.5f);
  Animator& a = MakeAnimated(c, "Body");
  Step(3);
  EXPECT_EQ(a.currentStateName(), "Idle");
  // Speed is still 0, so this one does not hold, and the frame must go on to the transition added
  // after it.
  c->AddTransition("Idle", "Walk").Greater("Speed", 1.0f);
  c->AddTransition("Idle", "Far").If("Ready");  // holds already: the controller grew
  Step();
  EXPECT_EQ(a.currentStateName(), "Far");
  a.Play("Walk");  // a new state whose transition holds at once
  Step();
  EXPECT_EQ(a.currentStateName(), "Idle");
  // Closes the way from "Idle" to "Far", which would otherwise be taken in the next frame. The
  // three frames then let the machine settle again before Speed changes.
  a.SetBool("Ready", false);
  Step(3);
  EXPECT_EQ(a.currentStateName(), "Idle");
  a.SetFloat("Speed", 2.0f);
  Step();
  EXPECT_EQ(a.currentStateName(), "Walk");
}

// With posing off (the simulator), the machine runs as before and fires its events, but the
// nodes keep the pose they had; switched on again, the clip's pose is written at once.
TEST_F(AnimatorTest, WithoutPosingStatesAndEventsRunAndNodesStayPut) {
  auto raise = std::make_shared<AnimationClip>("Raise", 1.0f);
  raise->AddCurve("Arm", PoseChannel::Position, {{0, {0, 0, 0}}, {1, {0, 2, 0}}});
  raise->AddEvent(0.5f, "Quarter");
  auto c = std::make_shared<AnimatorController>("Body");
  c->AddState("Idle");
  c->AddState("Raise", raise).next = "Idle";
  c->AddTrigger("Go");
  c->AddTransition("Idle", "Raise").Trigger("Go");
  Animator& a = MakeAnimated(c, "Body");
  auto& arm = world->CreateObject("Arm", &a.node());
  // A height outside the curve's range of 0 to 2, so any pose written while posing is off would
  // show.
  arm.node().SetLocalPosition({0, 5, 0});
  auto& system = world->Service<engine::AnimationSystem>();
  // The switch belongs to the world's animation system and so is not set on the animator itself.
  system.SetPosing(false);
  a.SetTrigger("Go");
  Step(3, 0.25f);
  EXPECT_EQ(a.currentStateName(), "Raise");
  EXPECT_EQ(events->Count("Quarter"), 1);
  EXPECT_EQ(arm.node().localPosition().y, 5.0f);
  system.SetPosing(true);
  // The fourth quarter second brings the clip to its end, where the curve gives 2. The pose
  // follows the time that ran while posing was off, not the point where it was switched off.
  Step(1, 0.25f);
  EXPECT_NEAR(arm.node().localPosition().y, 2.0f, 1e-5f);
  Step(1, 0.25f);
  EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsEveryCycle) {
  auto loop = std::make_shared<AnimationClip>("Loop", 0.5f, true);
  // Added out of time order, yet "Start" must be the first call. In 1.1 s "Quarter" comes at 0.25
  // and 0.75; the next would be at 1.25.
  loop->AddEvent(0.25f, "Quarter").AddEvent(0, "Start");
  auto c = std::make_shared<AnimatorController>("Loop");
  c->AddState("Loop", loop);
  MakeAnimated(c, "Looper");
  Advance(1.1);
  EXPECT_EQ(events->Count("Start"), 3);  // 0, 0.5, 1.0
  EXPECT_EQ(events->Count("Quarter"), 2);
  ASSERT_GE(events->calls.size(), 2u);
  EXPECT_EQ(events->calls[0].name, "Start");
}

TEST_F(AnimatorTest, PlayEntersAStateWithoutEarlierEvents) {
  Animator& gun = MakeAnimated(GunController());
  // The second argument is a fraction of the clip, so the state begins at 0.25 s. After 0.2 s it
  // is at 0.45, short of the event at 0.5, and 0.1 s more passes it.
  gun.Play("Closing", 0.5f);
  EXPECT_NEAR(gun.normalizedTime(), 0.5f, 1e-6f);
  Advance(0.2);
  EXPECT_EQ(events->Count("GunClosed"), 0);
  Advance(0.1);
  EXPECT_EQ(events->Count("GunClosed"), 1);
}

TEST_F(AnimatorTest, MistakesAreReportedOnceAndChangeNothing) {
  auto clip = std::make_shared<AnimationClip>("Loop", 0.1f, true);
  clip->AddEvent(0.05f, "NobodyListens").AddCurve("Missing", PoseChannel::Position, {{0, {}}});
  auto c = std::make_shared<AnimatorController>("Broken");
  c->AddState("Loop", clip);
  c->AddTransition("Loop", "Nowhere").Trigger("Go");
  Animator& a = MakeAnimated(c, "Thing");
  // The unknown target is reported as soon as the controller is set, before any frame runs.
  EXPECT_TRUE(logs->Contains(
      "Animator controller 'Broken': transition from 'Loop' to unknown state 'Nowhere'."));

  a.SetTrigger("Go");
  a.SetTrigger("Nope");
  a.SetTrigger("Nope");
  a.SetBool("Go", true);
  a.Play("Nowhere");
  // Long enough for the 0.1 s clip to loop several times, so the missing receiver and the missing
  // node are met repeatedly but must each be logged once.
  Advance(0.5);
  EXPECT_EQ(a.currentStateName(), "Loop");
  EXPECT_EQ(logs->Count("Animation event 'NobodyListens' of clip 'Loop' on 'Thing' has no "
                        "receiver."),
            1);
  EXPECT_EQ(logs->Count("Animator on 'Thing': parameter 'Nope' does not exist."), 1);
  EXPECT_EQ(logs->Count("Animator on 'Thing': parameter 'Go' is a trigger, not a bool."), 1);
  EXPECT_EQ(logs->Count("Animator on 'Thing': no state named 'Nowhere'."), 1);
  EXPECT_EQ(logs->Count("Animator on 'Thing': no node at path 'Missing' to animate."), 1);
}

TEST_F(AnimatorTest, OneControllerDrivesManyAnimatorsIndependently) {
  auto c = GunController();
  Animator& first = MakeAnimated(c, "Gun1");
  // Saved now because the next MakeAnimated points events at the second gun's log.
  EventLog* firstEvents = events;
  Animator& second = MakeAnimated(c, "Gun2");
  first.SetTrigger("Close");
  Advance(0.6);
  EXPECT_EQ(firstEvents->Count("GunClosed"), 1);
  EXPECT_EQ(events->Count("GunClosed"), 0);
  // State and triggers belong to each animator, not to the shared controller, so the second gun
  // never saw the trigger.
  EXPECT_EQ(second.currentStateName(), "Idle");
}

}  // namespace
