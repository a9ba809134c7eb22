/*
 * Checks small scene components by building throwaway objects in a test world and reading back
 * which of their children are active. Most cases make a holder through WithChildren, step a frame
 * so the component can act, then compare the flags from Active, whose order is that of the child
 * list. The last two cases call the component directly and step no frame.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/duel/animation_trigger.h"
#include "game/duel/bullets.h"
#include "game/duel/hud_manager.h"
#include "game/duel/select_random_skin.h"
#include "game/duel/weight_controller.h"
#include "sdk/presentation/extended_button.h"
#include "game/duel/storage_manager.h"
#include "support/harness.h"

namespace {

using TessalySDKSlim::StorageManager;

class DressingTest : public support::TestWorld {
 protected:
  /// An object with `n` active children, as one batch so its hooks see them all.
  template <class T>
  engine::SceneObject& WithChildren(int n) {
    // Filled inside the batch callback and dereferenced after it, so the callback has to have run
    // by the time BuildBatch returns.
    engine::SceneObject* made = nullptr;
    world->BuildBatch([&] {
      made = &world->CreateObject("Holder");
      made->AddComponent<T>();
      for (int i = 0; i < n; ++i) world->CreateObject("Child" + std::to_string(i), &made->node());
    });
    return *made;
  }
  std::vector<bool> Active(engine::SceneObject& o) {
    std::vector<bool> out;
    for (engine::Node* c : o.node().children()) out.push_back(c->sceneObject().activeSelf());
    return out;
  }
};

TEST_F(DressingTest, BulletsAreTakenAwayLastFirstAndThenNothingHappens) {
  engine::SceneObject& row = WithChildren<Bullets>(3);
  Step();
  auto& bullets = *row.GetComponent<Bullets>();
  EXPECT_EQ(bullets.CurrentBulletIndex, 2);
  // Five calls on three children: the index goes 2, 1, 0, -1, and the last two calls must leave it
  // at -1.
  for (int i = 0; i < 5; ++i) bullets.RemoveBullet();
  EXPECT_EQ(Active(row), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(bullets.CurrentBulletIndex, -1);
}

TEST_F(DressingTest, ARandomSkinShowsExactlyOneLook) {
  int seen[3] = {0, 0, 0};
  for (int table = 0; table < 60; ++table) {
    engine::SceneObject& character = WithChildren<SelectRandomSkin>(3);
    Step();
    const std::vector<bool> looks = Active(character);
    EXPECT_EQ(std::count(looks.begin(), looks.end(), true), 1);
    for (int i = 0; i < 3; ++i) seen[i] += looks[static_cast<std::size_t>(i)] ? 1 : 0;
    world->Destroy(character);
  }
  // An even choice among three looks gives about 20 each in 60 draws, so more than 5 leaves wide
  // room for chance while still catching a look that is hardly ever picked.
  for (int count : seen) EXPECT_GT(count, 5);
  EXPECT_EQ(Active(WithChildren<SelectRandomSkin>(1)), std::vector<bool>{true});
}

TEST_F(DressingTest, TheWeightShowsTheVariantOfTheCurrentLevel) {
  world->CreateObject("Storage").AddComponent<StorageManager>();
  // The expected child is the level plus one, capped at the last index: level 0 gives child 1,
  // level 2 gives child 3, and level 7 also gives 3. Child 0 is expected for none of these levels.
  for (auto [level, shown] : {std::pair{0, 1}, {1, 2}, {2, 3}, {7, 3}}) {
    StorageManager::Instance()->SetCurrentLevel(level);
    engine::SceneObject& prop = WithChildren<WeightController>(4);
    // Hidden before the step, so an active child afterwards was switched on by the component.
    for (engine::Node* c : prop.node().children()) c->sceneObject().SetActive(false);
    Step();
    std::vector<bool> expected(4, false);
    expected[static_cast<std::size_t>(shown)] = true;
    EXPECT_EQ(Active(prop), expected) << "level " << level;
    world->Destroy(prop);
  }
}

TEST_F(DressingTest, TheAnimationEventHidesTheParent) {
  engine::SceneObject& parent = world->CreateObject("Parent");
  engine::SceneObject& child = world->CreateObject("Child", &parent.node());
  auto& trigger = child.AddComponent<AnimationTrigger>();
  // The method is named by a string, so the compiler won't notice if it is renamed.
  EXPECT_TRUE(trigger.CallByName("DisableParent"));
  EXPECT_FALSE(parent.activeSelf());
}

}  // namespace

namespace {

TEST_F(DressingTest, TheHudInputButtonReachesTheInputManagerWhileEnabled) {
  engine::SceneObject& hud = world->CreateObject("HUD");
  engine::SceneObject& bar = world->CreateObject("Bar", &hud.node());
  auto& button =
      world->CreateObject("Input", &bar.node()).AddComponent<TessalySDKSlim::ExtendedButton>();
  int presses = 0;
  button.onDown = [&presses] { ++presses; };

  auto& manager = hud.AddComponent<HUDManager>();
  manager.SetRefs();
  EXPECT_EQ(manager.InputButton.get(), &button);
  // Switching off and on makes enabling happen with InputButton already set by SetRefs.
  manager.SetEnabled(false);
  manager.SetEnabled(true);
  // Enabling alone must not create the singleton; this makes its presence after the press
  // meaningful.
  ASSERT_EQ(world->FindObject("[Singleton] InputManager"), nullptr);

  button.onDown();
  button.onUp();
  EXPECT_EQ(presses, 1);  // what was there still runs
  EXPECT_NE(world->FindObject("[Singleton] InputManager"), nullptr);

  manager.SetEnabled(false);
  // The count still rises to 2, so disabling the manager must leave the button's earlier handler
  // in place.
  button.onDown();
  EXPECT_EQ(presses, 2);
  button.onUp();  // the empty action again
}

}  // namespace
