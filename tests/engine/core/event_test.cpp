// Events with identity, and per-world static state on two threads.
#include <gmock/gmock.h>

#include <thread>

#include "engine/core/event.h"
#include "support/harness.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Global because FreeHandler is a plain function with no object to record into; the fixture's
// constructor empties it, since it outlives each test.
std::vector<std::string> g_calls;
void FreeHandler() { g_calls.push_back("free"); }

struct Listener : Component {
  std::string tag;
  void A() { g_calls.push_back(tag + ".A"); }
  void B() { g_calls.push_back(tag + ".B"); }
};

class EventTest : public support::TestWorld {
 protected:
  EventTest() { g_calls.clear(); }
  Listener& Make(const std::string& tag) {
    auto& l = world->CreateObject(tag).AddComponent<Listener>();
    l.tag = tag;
    return l;
  }
};

TEST_F(EventTest, RaisesInSubscriptionOrderAndRemovesTheLastEqualHandler) {
  Event<> e;
  auto& x = Make("x");
  auto& y = Make("y");
  e.Subscribe(FreeHandler);
  e.Subscribe(&x, &Listener::A);
  e.Subscribe(&y, &Listener::A);
  e.Subscribe(&x, &Listener::A);
  e.Subscribe(&x, &Listener::B);
  e.Unsubscribe(&x, &Listener::A);  // the later of the two
  e.Raise();
  // Removing the earlier x.A instead would have given free, y.A, x.A, x.B.
  EXPECT_THAT(g_calls, ElementsAre("free", "x.A", "y.A", "x.B"));
  g_calls.clear();
  // A handler matches by object and method together: y is subscribed, but only with A.
  e.Unsubscribe(&y, &Listener::B);  // not subscribed: nothing happens
  e.Unsubscribe(FreeHandler);
  e.Raise();
  EXPECT_THAT(g_calls, ElementsAre("x.A", "y.A", "x.B"));
}

TEST_F(EventTest, DestroyedSubscriberIsNeverCalled) {
  Event<> e;
  auto& x = Make("x");
  auto& y = Make("y");
  e.Subscribe(&x, &Listener::A);
  e.Subscribe(&y, &Listener::A);
  // The first raise meets a subscriber that is destroyed but not yet freed, the second one whose
  // memory is gone. Both must skip it, hence two y.A and nothing from x.
  world->Destroy(x.sceneObject());
  e.Raise();
  Step();  // x's memory is gone now
  e.Raise();
  EXPECT_THAT(g_calls, ElementsAre("y.A", "y.A"));
  EXPECT_EQ(e.Count(), 1u);
}

TEST_F(EventTest, HandlersChangingTheListDoNotDisturbTheRunningRaise) {
  Event<> e;
  auto& x = Make("x");
  auto& y = Make("y");
  struct Unsub : Component {
    Event<>* ev;
    Listener* other;
    void Go() {
      ev->Unsubscribe(other, &Listener::A);
      g_calls.push_back("unsub");
    }
  };
  auto& u = world->CreateObject("u").AddComponent<Unsub>();
  u.ev = &e;
  u.other = &y;
  e.Subscribe(&x, &Listener::A);
  e.Subscribe(&u, &Unsub::Go);
  e.Subscribe(&y, &Listener::A);
  e.Raise();
  // y.A still runs although it was removed before its turn; the removal shows from the next raise
  // on.
  EXPECT_THAT(g_calls, ElementsAre("x.A", "unsub", "y.A"));
  g_calls.clear();
  e.Raise();
  EXPECT_THAT(g_calls, ElementsAre("x.A", "unsub"));
}

// Each world has its own int behind this one global, reached through the world current on the
// calling thread.
WorldLocal<int> g_perWorldCounter;

TEST(WorldLocalTest, TwoWorldsOnTwoThreadsShareNothing) {
  support::TempDir d1, d2;
  // Captures nothing: each thread writes only through its own two pointers, and the test reads the
  // results after both joins.
  auto run = [](const std::filesystem::path& dir, int n, int* out, std::uint32_t* draw) {
    WorldOptions o;
    o.persistentDataPath = dir;
    o.seed = 7;
    World w(o);
    Event<> local;
    int hits = 0;
    struct Counter : Component {
      int* hits;
      void Hit() { ++*hits; }
    };
    auto& c = w.CreateObject("c").AddComponent<Counter>();
    c.hits = &hits;
    local.Subscribe(&c, &Counter::Hit);
    for (int i = 0; i < n; ++i) {
      ++*g_perWorldCounter;
      local.Raise();
      w.Step(0.016f);
    }
    *out = *g_perWorldCounter + hits * 1000;
    *draw = w.random().NextU32();
  };
  int a = 0, b = 0;
  std::uint32_t ra = 0, rb = 0;
  std::thread t1(run, d1.path(), 500, &a, &ra);
  std::thread t2(run, d2.path(), 300, &b, &rb);
  t1.join();
  t2.join();
  EXPECT_EQ(a, 500 + 500 * 1000);
  EXPECT_EQ(b, 300 + 300 * 1000);
  // The worlds took 500 and 300 steps, so equal draws also show that stepping them consumed no
  // random numbers.
  EXPECT_EQ(ra, rb) << "same seed, same numbers";
}

TEST(WorldLocalTest, EachNewWorldStartsFresh) {
  support::TempDir d;
  WorldOptions o;
  o.persistentDataPath = d.path();
  {
    World w(o);
    *g_perWorldCounter = 41;
  }
  World w2(o);
  EXPECT_EQ(*g_perWorldCounter, 0);
}

TEST(RandomTest, RangesHonourTheirBounds) {
  Random r(99);
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(2, 5);
    ASSERT_GE(v, 2);
    // The integer range excludes its upper bound, while the float range may return it.
    ASSERT_LT(v, 5);
    sawMin |= v == 2;
    float f = r.Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawMin);
  // An empty range gives its lower bound.
  EXPECT_EQ(r.Range(3, 3), 3);
  Random a(5), b(5);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
}

}  // namespace

TEST(WorldCurrentTest, DestroyingAWorldRestoresTheOuterOne) {
  support::TempDir d;
  WorldOptions o;
  o.persistentDataPath = d.path();
  // Held by pointer so that it can be destroyed before the last check, which needs no world left.
  auto outer = std::make_unique<World>(o);
  {
    World inner(o);
    EXPECT_EQ(World::Current(), &inner);
  }
  EXPECT_EQ(World::Current(), outer.get());
  outer.reset();
  EXPECT_EQ(World::Current(), nullptr);
}
