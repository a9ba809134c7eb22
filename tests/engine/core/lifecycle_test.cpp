// Hook order, activation, destruction, templates and finding objects.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>

#include "support/harness.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Points at the running test's trace and is null between tests, when Note drops what it is given.
std::vector<std::string>* g_trace = nullptr;
void Note(const std::string& s) {
  if (g_trace) g_trace->push_back(s);
}

// Records each hook as "tag.hook". The three per-frame hooks stay silent until logUpdates is set,
// so tests about waking and destruction can step frames without them filling the trace.
class Probe : public Component {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  void OnCreate() override { Note(tag_ + ".create"); }
  void OnEnable() override { Note(tag_ + ".enable"); }
  void OnStart() override { Note(tag_ + ".start"); }
  void OnUpdate() override {
    if (logUpdates) Note(tag_ + ".update");
  }
  void OnFixedUpdate() override {
    if (logUpdates) Note(tag_ + ".fixed");
  }
  void OnLateUpdate() override {
    if (logUpdates) Note(tag_ + ".late");
  }
  void OnDisable() override { Note(tag_ + ".disable"); }
  void OnDestroy() override { Note(tag_ + ".destroy"); }
  bool logUpdates = false;

 private:
  std::string tag_;
};

// The order is a template argument, so each order is a class of its own with the same recording
// hooks.
template <int Order>
class OrderedProbe : public Probe {
 public:
  using Probe::Probe;
  int ExecutionOrder() const override { return Order; }
};

class LifecycleTest : public support::TestWorld {
 protected:
  LifecycleTest() { g_trace = &trace; }
  // Runs before the trace member and the base fixture are destroyed. Hooks fired while the base
  // tears the world down would otherwise write into a vector that no longer exists.
  ~LifecycleTest() override { g_trace = nullptr; }
  std::vector<std::string> trace;
};

// Sorted by order, the components come out as -75, -70, 0, 0, 100, and the two zeros keep the
// order they were added in. Each component gets its create and enable together before the next one
// is woken.
TEST_F(LifecycleTest, BatchHooksRunInExecutionOrderThenCreationOrder) {
  world->BuildBatch([&] {
    auto& a = world->CreateObject("a");
    a.AddComponent<OrderedProbe<0>>("zero1");
    a.AddComponent<OrderedProbe<100>>("late");
    auto& b = world->CreateObject("b");
    b.AddComponent<OrderedProbe<-70>>("early");
    b.AddComponent<OrderedProbe<0>>("zero2");
    b.AddComponent<OrderedProbe<-75>>("first");
    EXPECT_TRUE(trace.empty()) << "hooks must wait until the batch is built";
  });
  EXPECT_THAT(trace, ElementsAre("first.create", "first.enable", "early.create", "early.enable",
                                 "zero1.create", "zero1.enable", "zero2.create", "zero2.enable",
                                 "late.create", "late.enable"));
  trace.clear();
  // Starting is left to the next frame, and follows the same order as waking.
  Step();
  EXPECT_THAT(
      trace, ElementsAre("first.start", "early.start", "zero1.start", "zero2.start", "late.start"));
}

TEST_F(LifecycleTest, FramePhasesRunInOrder) {
  auto& o = world->CreateObject("o");
  auto& p = o.AddComponent<Probe>("p");
  p.logUpdates = true;
  trace.clear();
  // The expected traces rest on a fixed step of 0.02: this frame has room for exactly one and
  // leaves no remainder, so the 0.01 of the next frame is carried over whole.
  Step(1, 0.02f);
  EXPECT_THAT(trace, ElementsAre("p.start", "p.fixed", "p.update", "p.late"));
  trace.clear();
  Step(1, 0.01f);  // not enough time for a fixed step
  EXPECT_THAT(trace, ElementsAre("p.update", "p.late"));
  trace.clear();
  Step(1, 0.05f);  // 0.06 accumulated: three fixed steps
  EXPECT_THAT(trace, ElementsAre("p.fixed", "p.fixed", "p.fixed", "p.update", "p.late"));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivation) {
  auto& parent = world->CreateObject("parent");
  parent.SetActive(false);
  auto& child = world->CreateObject("child", &parent.node());
  child.AddComponent<Probe>("c");
  auto& disabled = child.AddComponent<Probe>("d");
  // Switched off under an inactive parent, before any of its hooks has run.
  disabled.SetEnabled(false);
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  // Waking creates every component of the object but enables only those switched on, so "d" stops
  // after its create.
  EXPECT_THAT(trace, ElementsAre("c.create", "c.enable", "d.create"));
  trace.clear();
  parent.SetActive(false);
  EXPECT_THAT(trace, ElementsAre("c.disable"));
  trace.clear();
  // A second activation enables again without another create; "d" gets its first enable only from
  // the SetEnabled call below.
  parent.SetActive(true);
  disabled.SetEnabled(true);
  EXPECT_THAT(trace, ElementsAre("c.enable", "d.enable"));
}

// Switches another component on from its own start.
struct Switcher : Probe {
  using Probe::Probe;
  Component* target = nullptr;
  void OnStart() override {
    Probe::OnStart();
    // Takes effect in the middle of the start pass, which is the case the test below is after.
    if (target) target->SetEnabled(true);
  }
};

TEST_F(LifecycleTest, WaitingComponentsStartAtTheFrameAfterTheyCanAfterIdleFrames) {
  // Each waits on something else for frames in which nothing starts, then starts in the
  // first frame after the change that frees it.
  auto& hidden = world->CreateObject("hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Probe>("shown");
  auto& off = world->CreateObject("off").AddComponent<Probe>("enabled");
  // Added to an active object, so it was created and enabled at once; switching it off before the
  // first frame leaves only its start outstanding.
  off.SetEnabled(false);
  auto& shelf = world->CreateObject("shelf");
  shelf.SetActive(false);
  auto& moved = world->CreateObject("moved", &shelf.node());
  moved.AddComponent<Probe>("reparented");
  // Ordered before its switcher, so it is passed over in the pass that switches it on.
  auto& late = world->CreateObject("late").AddComponent<OrderedProbe<-5>>("switched");
  late.SetEnabled(false);
  auto& switcher = world->CreateObject("switcher").AddComponent<Switcher>("switcher");
  switcher.SetEnabled(false);
  switcher.target = &late;
  // Lets everything that can start do so, so that the next three frames are idle ones. A pass that
  // stopped looking for waiting components after idle frames would miss the changes below.
  Step(3);
  trace.clear();
  Step(3);
  EXPECT_TRUE(trace.empty());
  // Each case frees one waiting component in its own way: activating its object, enabling it,
  // moving it out from under an inactive parent, enabling it from another's start, or adding it
  // fresh.
  struct Case {
    std::function<void()> change;
    std::vector<std::string> starts;  // in the next frame, then in the one after
  } cases[] = {
      {[&] { hidden.SetActive(true); }, {"shown.start"}},
      {[&] { off.SetEnabled(true); }, {"enabled.start"}},
      {[&] { moved.node().SetParent(nullptr); }, {"reparented.start"}},
      {[&] { switcher.SetEnabled(true); }, {"switcher.start", "switched.start"}},
      {[&] { world->CreateObject("added").AddComponent<Probe>("added"); }, {"added.start"}},
  };
  for (Case& c : cases) {
    c.change();
    trace.clear();  // creation and enabling hooks
    // Two frames, because "switched" has order -5 and its switcher order 0: by the time the
    // switcher starts, the pass has gone past it, and it starts one frame later.
    Step(2);
    std::vector<std::string> starts;
    for (const std::string& t : trace)
      if (t.ends_with(".start")) starts.push_back(t);
    EXPECT_EQ(starts, c.starts);
    trace.clear();
    // Nothing may start a second time.
    Step(2);
    EXPECT_TRUE(trace.empty());
  }
}

TEST_F(LifecycleTest, DestroyIsDeferredButRefsDieAtOnce) {
  auto& parent = world->CreateObject("parent");
  auto& child = world->CreateObject("child", &parent.node());
  auto& probe = child.AddComponent<Probe>("c");
  Ref<Probe> ref(&probe);
  Ref<SceneObject> childRef(&child);
  trace.clear();
  // Destroying the parent takes the child and its component along. References and searches treat
  // them as gone from here on, while the hooks and the freeing wait for the frame's end.
  world->Destroy(parent);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_TRUE(childRef == nullptr);
  EXPECT_TRUE(trace.empty()) << "hooks run at the end of the frame";
  EXPECT_EQ(world->FindObject("child"), nullptr);
  EXPECT_EQ(world->FindFirstOfType<Probe>(), nullptr);
  Step();
  // No "c.start": a component destroyed before its first frame is not started during that frame.
  EXPECT_THAT(trace, ElementsAre("c.disable", "c.destroy"));
  EXPECT_EQ(world->ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyImmediateRunsHooksNow) {
  auto& o = world->CreateObject("o");
  o.AddComponent<Probe>("p");
  trace.clear();
  // Unlike Destroy, this runs the disable and destroy hooks before it returns, with no frame in
  // between.
  world->DestroyImmediate(o);
  EXPECT_THAT(trace, ElementsAre("p.disable", "p.destroy"));
  Step();
  EXPECT_EQ(world->ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  auto& o = world->CreateObject("o");
  auto& a = o.AddComponent<Probe>("a");
  o.AddComponent<Probe>("b");
  trace.clear();
  world->Destroy(a);
  Step();
  // The sibling starts normally in the same frame, while "a" is not started; its hooks come at the
  // end, after the start pass.
  EXPECT_THAT(trace, ElementsAre("b.start", "a.disable", "a.destroy"));
  EXPECT_EQ(o.components().size(), 1u);
}

TEST_F(LifecycleTest, TemplateWakesInsideInstantiate) {
  // The function builds without a batch of its own. The trace below shows that hooks are still
  // held until it returns: the kid at -5 wakes before the root at 5, although the root's component
  // was added first.
  world->RegisterTemplate("Pair", [](World& w) -> SceneObject& {
    auto& root = w.CreateObject("Pair");
    root.AddComponent<OrderedProbe<5>>("root");
    auto& kid = w.CreateObject("Kid", &root.node());
    kid.AddComponent<OrderedProbe<-5>>("kid");
    return root;
  });
  auto& holder = world->CreateObject("holder");
  SceneObject* made = world->Instantiate("Pair", &holder.node());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->node().parent(), &holder.node());
  EXPECT_THAT(trace, ElementsAre("kid.create", "kid.enable", "root.create", "root.enable"));
  // An unknown name gives null and a log line.
  EXPECT_EQ(world->Instantiate("Nope"), nullptr);
  EXPECT_TRUE(logs->Contains("No template named 'Nope'."));
}

// A component that looks for another type while the batch's hooks run.
struct Target : Component {
  bool created = false;
  void OnCreate() override { created = true; }
};
struct Seeker : Component {
  // Runs its create hook before that of Target, although the test adds Target first.
  int ExecutionOrder() const override { return -100; }
  Target* found = nullptr;
  bool foundBeforeItsCreation = false;
  void OnCreate() override {
    found = world().FindFirstOfType<Target>();
    // Evaluated inside the hook, since by the end of the batch Target's flag is set in any case.
    foundBeforeItsCreation = found && !found->created;
  }
};

TEST_F(LifecycleTest, FindSeesComponentsBeforeTheirCreationHook) {
  Seeker* seeker = nullptr;
  world->BuildBatch([&] {
    world->CreateObject("t").AddComponent<Target>();
    seeker = &world->CreateObject("s").AddComponent<Seeker>();
  });
  ASSERT_NE(seeker->found, nullptr);
  // Components can be found as soon as they are added, so a hook may be handed one whose own
  // OnCreate has not run yet.
  EXPECT_TRUE(seeker->foundBeforeItsCreation);
}

TEST_F(LifecycleTest, FindAllIncludesInactiveOnlyWhenAsked) {
  world->CreateObject("a").AddComponent<Target>();
  auto& b = world->CreateObject("b");
  b.AddComponent<Target>();
  b.SetActive(false);
  EXPECT_EQ(world->FindAllOfType<Target>().size(), 1u);
  // Passing true adds components on inactive objects to the result.
  EXPECT_EQ(world->FindAllOfType<Target>(true).size(), 2u);
}

// Lets the tests search for a component through its base class.
struct SpecialTarget : Target {};

// Searches by type are remembered between frames; every change that matters must show at once.
TEST_F(LifecycleTest, FindByTypeFollowsAddsDestructionActivationAndReparenting) {
  auto& first = world->CreateObject("first");
  // Created after "first" but given its component sooner, which tells object order apart from
  // component order.
  auto& second = world->CreateObject("second");
  auto& s = second.AddComponent<SpecialTarget>();
  EXPECT_THAT(world->FindAllOfType<Target>(), ElementsAre(&s));
  // Objects in creation order, whatever order their components came in.
  auto& t = first.AddComponent<Target>();
  EXPECT_THAT(world->FindAllOfType<Target>(), ElementsAre(&t, &s));
  EXPECT_EQ(world->FindFirstOfType<Target>(), &t);
  EXPECT_EQ(world->FindFirstOfType<SpecialTarget>(), &s);

  auto& hidden = world->CreateObject("hidden");
  hidden.SetActive(false);
  // Nothing changes on "second" itself; it becomes inactive through its new parent, so remembered
  // results have to notice re-parenting too.
  second.node().SetParent(&hidden.node());
  EXPECT_THAT(world->FindAllOfType<Target>(), ElementsAre(&t));
  EXPECT_THAT(world->FindAllOfType<Target>(true), ElementsAre(&t, &s));
  hidden.SetActive(true);
  EXPECT_THAT(world->FindAllOfType<Target>(), ElementsAre(&t, &s));

  world->Destroy(t);  // gone from searches at once, freed at the frame's end
  EXPECT_THAT(world->FindAllOfType<Target>(), ElementsAre(&s));
  Step();
  // "second" hangs under this object, so its component goes as well. The other Target was
  // destroyed above, which leaves the search empty.
  world->Destroy(hidden);
  EXPECT_EQ(world->FindFirstOfType<Target>(), nullptr);
  Step();
  auto& again = world->CreateObject("again").AddComponent<Target>();
  EXPECT_THAT(world->FindAllOfType<Target>(), ElementsAre(&again));
}

// The frame skips hooks a class leaves as the base's; every overridden one must still run,
// however it was declared, and OnStart runs for everyone.
struct NoHooks : Component {
  bool started = false;
  void OnStart() override { started = true; }
};
// The override is private, so code that names OnUpdate on this class from outside cannot reach it;
// the virtual call through Component still can.
class PrivateUpdate : public Component {
 public:
  int updates = 0;

 private:
  void OnUpdate() override { ++updates; }
};
// Declares nothing itself: its update hook comes from the class between it and Component.
struct InheritedUpdate : PrivateUpdate {};
// Has no update hook, only fixed and late ones, so it takes part in some phases and not in others.
struct LateOnly : Component {
  int ExecutionOrder() const override { return -10; }
  void OnLateUpdate() override { Note("late-only"); }
  void OnFixedUpdate() override { Note("fixed-only"); }
};

TEST_F(LifecycleTest, OverriddenFrameHooksRunHoweverDeclaredAndOthersAreSkipped) {
  auto& o = world->CreateObject("o");
  auto& none = o.AddComponent<NoHooks>();
  auto& priv = o.AddComponent<PrivateUpdate>();
  auto& inherited = o.AddComponent<InheritedUpdate>();
  auto& probe = o.AddComponent<Probe>("probe");
  probe.logUpdates = true;
  o.AddComponent<LateOnly>();
  // Gives the single frame below exactly one fixed step, which the expected trace counts on.
  world->time().fixedDeltaTime = 1.0f / 60.0f;
  Step();
  EXPECT_TRUE(none.started);
  EXPECT_EQ(priv.updates, 1);
  EXPECT_EQ(inherited.updates, 1);
  // Execution order holds across the hooks' own lists: the -10 component before order 0.
  EXPECT_THAT(trace, ElementsAre("probe.create", "probe.enable", "probe.start", "fixed-only",
                                 "probe.fixed", "probe.update", "late-only", "probe.late"));
}

TEST_F(LifecycleTest, ComponentLookupsInChildrenAndParents) {
  auto& root = world->CreateObject("root");
  auto& mid = world->CreateObject("mid", &root.node());
  auto& leaf = world->CreateObject("leaf", &mid.node());
  auto& t = leaf.AddComponent<Target>();
  auto& rootTarget = root.AddComponent<Target>();
  // Both searches begin with the object itself: the root finds its own component here, and the
  // leaf finds its own in the upward search.
  EXPECT_EQ(root.GetComponentInChildren<Target>(), &rootTarget);
  EXPECT_EQ(mid.GetComponentInChildren<Target>(), &t);
  EXPECT_EQ(leaf.GetComponentInParent<Target>(), &t);
  EXPECT_EQ(mid.GetComponentInParent<Target>(), &rootTarget);
  mid.SetActive(false);
  // The leaf became inactive with mid, which leaves only the root's component; passing true brings
  // it back.
  EXPECT_EQ(root.GetComponentsInChildren<Target>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Target>(true).size(), 2u);
  EXPECT_EQ(leaf.GetComponentInParent<Target>(true), &t);
}

// Shapes of component classes for the lookups by type: a line of derivation, a class
// beside it, an interface that sits after Component in its class (so the cast moves the
// pointer), and more concrete classes than the lookup remembers at once.
struct Shape : Component {};
struct RoundShape : Shape {};
struct Tint : Component {};
// Not a Component, so finding one means crossing from the component to a second base class, not
// just walking up a line of derivation.
struct Clickable {
  virtual ~Clickable() = default;
  int clicks = 0;
};
struct ClickableTint : Tint, Clickable {};
// Each N makes a separate class, even ones derived from Shape and odd ones from Tint, so 40 of
// them give 20 of each.
template <int N>
struct Numbered : std::conditional_t<N % 2 == 0, Shape, Tint> {};

// The reference answer: tries dynamic_cast on each component in the order the object holds them.
// The engine's lookups must return the same pointers in the same order.
template <class T>
std::vector<T*> CastByRuntime(const SceneObject& o) {
  std::vector<T*> out;
  for (auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}
// The first match, or null where there is none, which is what GetComponent has to return.
template <class T>
T* FirstByRuntime(const SceneObject& o) {
  std::vector<T*> all = CastByRuntime<T>(o);
  return all.empty() ? nullptr : all[0];
}

TEST_F(LifecycleTest, LookupsByTypeAnswerAsTheLanguagesCast) {
  auto& a = world->CreateObject("a");
  // This object has two components that count as Tint, the plain one and the ClickableTint, so a
  // single lookup must pick the earlier and a list must hold both.
  a.AddComponent<Tint>();
  a.AddComponent<RoundShape>();
  a.AddComponent<ClickableTint>();
  auto& b = world->CreateObject("b");
  b.AddComponent<ClickableTint>();
  auto& c = world->CreateObject("c");
  c.AddComponent<Tint>();
  std::vector<SceneObject*> objects{&a, &b, &c};
  // Unpacks 0 to 39 at compile time: first creates one object per Numbered class, then collects
  // them by name, so every class is looked up on an object holding nothing else.
  [&]<int... N>(std::integer_sequence<int, N...>) {
    (world->CreateObject("n" + std::to_string(N)).AddComponent<Numbered<N>>(), ...);
    (objects.push_back(world->FindObject("n" + std::to_string(N))), ...);
  }
  (std::make_integer_sequence<int, 40>{});
  // Twice over, so that the second round answers from what the first one learnt.
  for (int round = 0; round < 2; ++round)
    for (SceneObject* o : objects) {
      // Many of these lookups have no match, so a remembered "no" is checked as well as a
      // remembered "yes".
      SCOPED_TRACE(o->name);
      EXPECT_EQ(o->GetComponent<Shape>(), FirstByRuntime<Shape>(*o));
      EXPECT_EQ(o->GetComponent<RoundShape>(), FirstByRuntime<RoundShape>(*o));
      EXPECT_EQ(o->GetComponent<Tint>(), FirstByRuntime<Tint>(*o));
      EXPECT_EQ(o->GetComponent<ClickableTint>(), FirstByRuntime<ClickableTint>(*o));
      EXPECT_EQ(o->GetComponent<Clickable>(), FirstByRuntime<Clickable>(*o));
      EXPECT_EQ(o->GetComponents<Tint>(), CastByRuntime<Tint>(*o));
      EXPECT_EQ(o->GetComponents<Component>(), CastByRuntime<Component>(*o));
    }
  // The interface is reached at its own address inside the component.
  Clickable* click = b.GetComponent<Clickable>();
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click, static_cast<Clickable*>(b.GetComponent<ClickableTint>()));
  // Clickable is laid out after the Component part, so equal addresses would mean the cast had not
  // adjusted the pointer.
  EXPECT_NE(static_cast<void*>(click), static_cast<void*>(b.GetComponent<ClickableTint>()));
  EXPECT_EQ(world->FindAllOfType<Tint>().size(), 4u + 20u);  // a's two, b's, c's, odd Numbered
}

TEST_F(LifecycleTest, NodesKeepWorldPoseWhenReparented) {
  auto& a = world->CreateObject("a");
  a.node().SetLocalPosition({1, 2, 3});
  a.node().SetLocalRotation(Quat::Euler(0, 90, 0));
  auto& b = world->CreateObject("b");
  b.node().SetPosition({5, 0, 0});
  // With true the world position is kept and the local pose is worked out anew, so b stays at (5,
  // 0, 0) under a moved and turned parent.
  b.node().SetParent(&a.node(), true);
  EXPECT_NEAR(b.node().position().x, 5, 1e-4);
  EXPECT_NEAR(b.node().position().y, 0, 1e-4);
  EXPECT_NEAR(b.node().position().z, 0, 1e-4);
  auto& c = world->CreateObject("c", &a.node());
  c.node().SetLocalPosition({0, 0, 1});  // a faces +X after 90 degrees about Y
  // The local step of 1 along Z turns into +X: 1 + 1 = 2.
  EXPECT_NEAR(c.node().position().x, 2, 1e-4);
  EXPECT_EQ(a.node().Find("c"), &c.node());
  // b was attached first and has index 0. Moving it to the end below swaps the two.
  EXPECT_EQ(c.node().GetSiblingIndex(), 1);
  b.node().SetAsLastSibling();
  EXPECT_EQ(b.node().GetSiblingIndex(), 1);
  EXPECT_EQ(a.node().GetChild(0), &c.node());
}

// World poses are remembered between moves; any move or re-parenting up the chain shows at once.
TEST_F(LifecycleTest, WorldPosesFollowEveryChangeUpTheChain) {
  auto& top = world->CreateObject("top");
  auto& mid = world->CreateObject("mid", &top.node());
  auto& leaf = world->CreateObject("leaf", &mid.node());
  leaf.node().SetLocalPosition({0, 0, 1});
  // The pose is read after every change on purpose: each read gives the node a value to remember,
  // which the next change further up must make stale.
  EXPECT_NEAR(leaf.node().position().z, 1, 1e-5);
  top.node().SetLocalPosition({10, 0, 0});
  EXPECT_NEAR(leaf.node().position().x, 10, 1e-5);
  mid.node().SetLocalRotation(Quat::Euler(0, 90, 0));
  // The quarter turn about Y swings the leaf's offset from (0, 0, 1) to (1, 0, 0), so x is 10 + 1.
  EXPECT_NEAR(leaf.node().position().x, 11, 1e-5);
  EXPECT_NEAR(leaf.node().rotation().EulerAngles().y, 90, 1e-3);
  top.node().SetLocalScale({2, 2, 2});
  // The top's scale doubles the offset but not its own position: 10 + 2 * 1 = 12.
  EXPECT_NEAR(leaf.node().position().x, 12, 1e-5);
  EXPECT_NEAR(leaf.node().lossyScale().x, 2, 1e-5);
  auto& other = world->CreateObject("other");
  other.node().SetLocalPosition({0, 5, 0});
  mid.node().SetParent(&other.node(), false);  // keeps its local pose under the new parent
  // The old parent's shift and scale are gone, while mid's own turn remains: (0, 5, 0) + (1, 0,
  // 0).
  EXPECT_NEAR(leaf.node().position().x, 1, 1e-5);
  EXPECT_NEAR(leaf.node().position().y, 5, 1e-5);
  mid.node().SetParent(nullptr, false);
  EXPECT_NEAR(leaf.node().position().y, 0, 1e-5);
  EXPECT_NEAR(leaf.node().TransformPoint({0, 0, 0}).x, 1, 1e-5);
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneLoadsAtTheRoot) {
  world->RegisterScene("One", [](World& w) { w.CreateObject("fromOne"); });
  world->RegisterScene("Two", [](World& w) { w.CreateObject("fromTwo"); });
  world->LoadScene("One");
  auto& parent = world->CreateObject("parent");
  auto& kept = world->CreateObject("kept", &parent.node());
  kept.AddComponent<Probe>("k");
  // Also detaches the object from its parent, which belongs to the scene and is destroyed by the
  // next load.
  world->KeepAcrossScenes(kept);
  EXPECT_EQ(kept.node().parent(), nullptr);
  trace.clear();
  world->LoadScene("Two");
  EXPECT_EQ(world->activeSceneName(), "Two");
  EXPECT_EQ(world->FindObject("fromOne"), nullptr);
  EXPECT_EQ(world->FindObject("parent"), nullptr);
  EXPECT_NE(world->FindObject("kept"), nullptr);
  EXPECT_NE(world->FindObject("fromTwo"), nullptr);
  // The kept component was neither disabled nor destroyed, and the load woke it no second time.
  EXPECT_TRUE(trace.empty());
}

// An observer that learns of each scene as it starts replacing the loaded ones (the trace does).
class SceneWatcher : public Component {
 public:
  void OnEnable() override { world().sceneStarting.Subscribe(this, &SceneWatcher::Starting); }
  void OnDisable() override { world().sceneStarting.Unsubscribe(this, &SceneWatcher::Starting); }
  void Starting(const std::string& name) {
    Note("starting " + name + (world().FindObject("fromOne") ? " (old still there)" : ""));
    // Made before the builder runs: part of the new scene, woken with it.
    world().CreateObject("marker").AddComponent<Probe>("marker." + name);
  }
};

TEST_F(LifecycleTest, SceneStartingIsRaisedForEveryLoadBeforeTheNewScenesBuilder) {
  world->RegisterScene("One", [](World& w) {
    Note("build One");
    w.CreateObject("fromOne").AddComponent<Probe>("one");
  });
  world->RegisterScene("Two", [](World&) { Note("build Two"); });
  auto& watcher = world->CreateObject("watcher");
  watcher.AddComponent<SceneWatcher>();
  world->KeepAcrossScenes(watcher);
  world->LoadScene("One");
  EXPECT_THAT(trace, ElementsAre("starting One", "build One", "marker.One.create",
                                 "marker.One.enable", "one.create", "one.enable"));
  trace.clear();
  auto load = world->LoadSceneAsync("Two");
  Step(3);
  ASSERT_TRUE(load->isDone());
  // The old scene is gone (its marker with it) before the new one's builder runs.
  const auto starting = std::find(trace.begin(), trace.end(), "starting Two");
  ASSERT_NE(starting, trace.end());
  EXPECT_LT(std::find(trace.begin(), trace.end(), "marker.One.destroy"), starting);
  EXPECT_LT(starting, std::find(trace.begin(), trace.end(), "build Two"));
  EXPECT_EQ(std::find(trace.begin(), trace.end(), "starting Two (old still there)"), trace.end());
  EXPECT_NE(world->FindObject("marker"), nullptr);
}

TEST_F(LifecycleTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  world->RegisterScene("Next", [](World& w) { w.CreateObject("next"); });
  auto load = world->LoadSceneAsync("Next");
  ASSERT_TRUE(load);
  // Must be cleared before the first frame, or the load could activate the scene during the steps
  // below.
  load->allowSceneActivation = false;
  Step(30);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(world->FindObject("next"), nullptr);
  load->allowSceneActivation = true;
  // The scene was held back only by the flag, so a single frame is enough to switch to it.
  Step();
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(world->activeSceneName(), "Next");
  EXPECT_NE(world->FindObject("next"), nullptr);
}

// A component that, in one update, first builds many new components (so the order list grows)
// and then quits or pauses the application: the update pass still reaches every component.
class Spawner : public Component {
 public:
  struct Filler : Component {};
  void OnUpdate() override {
    if (!armed) return;
    // Cleared first, so the work happens in one update only.
    armed = false;
    auto& crowd = world().CreateObject("crowd");
    // Adds to the component order while the update pass is walking it. A pass holding on to the
    // list's old storage would go wrong here.
    for (int i = 0; i < 64; ++i) crowd.AddComponent<Filler>();
    if (quit) {
      world().Quit();
    } else {
      world().SetApplicationPaused(true);
    }
  }
  void OnApplicationQuit() override { Note("spawner.quit"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "spawner.pause" : "resume"); }
  bool quit = true;
  bool armed = false;
};

TEST_F(LifecycleTest, QuitOrPauseFromAnUpdateHookLetsTheFrameFinish) {
  for (bool quit : {true, false}) {
    auto& o = world->CreateObject(quit ? "quitter" : "pauser");
    auto& spawner = o.AddComponent<Spawner>();
    spawner.quit = quit;
    // Sits after the spawner in the update order, so it shows whether the pass goes on past the
    // component that quit or paused.
    auto& after = o.AddComponent<Probe>("after");
    Step(1, 0.02f);  // starts, and leaves no time towards the next fixed step
    trace.clear();
    spawner.armed = true;
    after.logUpdates = true;
    Step(1, 0.01f);
    // The quit or pause hook is noted before the next component's update, and both the update and
    // late phases still reach "after".
    EXPECT_THAT(trace,
                ElementsAre(quit ? "spawner.quit" : "spawner.pause", "after.update", "after.late"));
    world->Destroy(o);
    Step();
  }
  // The request came in the first round and still stands after the frames of the second.
  EXPECT_TRUE(world->quitRequested());
}

// Destroys its own object as it wakes, like a second copy of a single-instance manager.
class SelfDestroyer : public Component {
 public:
  // Runs inside AddComponent when the object is active, so the object is already destroyed when
  // that call returns.
  void OnCreate() override { world().Destroy(sceneObject()); }
};

TEST_F(LifecycleTest, WhatIsAddedToOrUnderADestroyedObjectGoesWithIt) {
  // A component added right after a sibling destroyed the object.
  auto& first = world->CreateObject("first");
  first.AddComponent<SelfDestroyer>();
  auto& late = first.AddComponent<Probe>("late");
  EXPECT_FALSE(late.IsAlive());
  // An object made under, and one moved under, an object destroyed earlier in the frame.
  auto& parent = world->CreateObject("parent");
  auto& moved = world->CreateObject("moved");
  // Awake before the move, in contrast to "made", whose component is added when its object is
  // already doomed.
  moved.AddComponent<Probe>("moved");
  world->Destroy(parent);
  auto& made = world->CreateObject("made", &parent.node());
  made.AddComponent<Probe>("made");
  moved.node().SetParent(&parent.node());
  EXPECT_FALSE(made.IsAlive());
  EXPECT_FALSE(moved.IsAlive());
  Step(3);
  // Neither "late" nor "made" appears: a component added to a destroyed object gets no hooks at
  // all. "moved" had been created and enabled, so it gets the matching disable and destroy.
  EXPECT_THAT(trace, ElementsAre("moved.create", "moved.enable", "moved.disable", "moved.destroy"));
  EXPECT_EQ(world->ObjectCount(), 0u);
}

// Asks for a scene switch from one of its hooks.
class SceneSwitcher : public Component {
 public:
  // Picks the hook that makes the request: one that runs while a scene is waking, or one that runs
  // while objects are being torn down.
  enum class When { Enable, Destroy };
  SceneSwitcher(When when, std::string scene) : when_(when), scene_(std::move(scene)) {}
  void OnEnable() override {
    if (when_ == When::Enable) world().LoadScene(scene_);
  }
  void OnDestroy() override {
    if (when_ == When::Destroy) world().LoadScene(scene_);
  }

 private:
  When when_;
  std::string scene_;
};

TEST_F(LifecycleTest, ASceneSwitchAskedForByAHookOutsideAFrameWaitsForTheFrameEnd) {
  world->RegisterScene("Redirect", [](World& w) {
    auto& o = w.CreateObject("redirect");
    // Added before the probe, so the request is made while the rest of the scene has yet to wake.
    // The scene must still finish waking, as the probe's create and enable show.
    o.AddComponent<SceneSwitcher>(SceneSwitcher::When::Enable, "Target");
    o.AddComponent<Probe>("redirect");
  });
  world->RegisterScene("Target",
                       [](World& w) { w.CreateObject("target").AddComponent<Probe>("target"); });
  world->LoadScene("Redirect");  // outside a frame: at once, its hooks run inside the call
  // The hook has already asked for "Target", but the request is held, so the call ends with the
  // scene it was given.
  EXPECT_EQ(world->activeSceneName(), "Redirect");
  EXPECT_THAT(trace, ElementsAre("redirect.create", "redirect.enable"));
  trace.clear();
  Step();
  EXPECT_EQ(world->activeSceneName(), "Target");
  EXPECT_EQ(world->FindObject("redirect"), nullptr);
  EXPECT_NE(world->FindObject("target"), nullptr);
  // The old scene gets its whole frame, start included, and is destroyed before the new one is
  // built. The target has no start yet because it arrives after the frame's start pass.
  EXPECT_THAT(trace, ElementsAre("redirect.start", "redirect.disable", "redirect.destroy",
                                 "target.create", "target.enable"));

  // A switch asked for while the world is torn down is ignored.
  world->CreateObject("leaving").AddComponent<SceneSwitcher>(SceneSwitcher::When::Destroy,
                                                             "Redirect");
  logs.reset();
  // Destroys the world inside the test body, so the component's OnDestroy asks for "Redirect" in
  // the middle of the teardown. There is no check after it: the test passes if the teardown
  // completes.
  world.reset();
}

}  // namespace

namespace {
// Two services that ask for each other while the world takes them down (the later one goes
// first): what each sees must be what is left, never one already gone.
struct LaterService;
struct EarlierService {
  explicit EarlierService(World& w) : world(w) {}
  ~EarlierService();
  World& world;
  static inline bool sawLater = true;
};
struct LaterService {
  explicit LaterService(World& w) : world(w) {}
  ~LaterService() { sawEarlier = world.FindService<EarlierService>() != nullptr; }
  World& world;
  static inline bool sawEarlier = false;
};
EarlierService::~EarlierService() {
  sawLater = world.FindService<LaterService>() != nullptr;
}
}  // namespace

TEST_F(LifecycleTest, ServicesAreOnePerWorldAndGoneOnceTornDown) {
  EarlierService& earlier = world->Service<EarlierService>();
  EXPECT_EQ(world->FindService<LaterService>(), nullptr);
  LaterService& later = world->Service<LaterService>();
  EXPECT_EQ(&world->Service<EarlierService>(), &earlier);
  EXPECT_EQ(world->FindService<LaterService>(), &later);
  {
    engine::World other(Options());
    EXPECT_EQ(other.FindService<EarlierService>(), nullptr) << "each world has its own";
    EXPECT_NE(&other.Service<EarlierService>(), &earlier);
  }
  EXPECT_EQ(&world->Service<EarlierService>(), &earlier);
  EarlierService::sawLater = true;
  logs.reset();  // it listens to the world's log
  world.reset();
  EXPECT_TRUE(LaterService::sawEarlier);
  EXPECT_FALSE(EarlierService::sawLater);
}
