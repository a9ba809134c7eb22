// The game's content in-process: the scene holds every object the HUD and the trace name, the
// table templates seat their participants as the duel expects, the animations send the events
// the duel waits for, and the autoplay text parses as documented.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/automation/autoplay_plan.h"
#include "game/scenes/scene_lookup.h"
#include "game/scenes/content.h"
#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/duel/cylender_rotator.h"
#include "game/duel/cylender_rotator_2d.h"
#include "game/duel/game_manager.h"
#include "game/duel/hud_manager.h"
#include "game/duel/player_controller.h"
#include "game/duel/ragdoll_controller.h"
#include "game/hud/ui_manager.h"
#include "sdk/presentation/extended_button.h"
#include "support/harness.h"

namespace {

using content::FindAnyObject;

// Each test gets its own world with the game's content registered and the game scene loaded, but
// no frame run yet; tests that need the first table call Step themselves.
class GameScene : public support::TestWorld {
 protected:
  GameScene() {
    content::RegisterContent(*world);
    world->LoadScene(content::names::kGameScene);
  }
};

// Counts the object itself and then its whole subtree, so a match with two matching children gives
// 3.
int CountNamed(engine::SceneObject& o, const std::string& name) {
  int n = o.name == name ? 1 : 0;
  for (engine::Node* c : o.node().children()) n += CountNamed(c->sceneObject(), name);
  return n;
}

// Sums the subtrees of all root objects, which lets a caller tell a missing name (0) from a
// duplicated one (2 or more).
int CountNamed(engine::World& world, const std::string& name) {
  int n = 0;
  for (engine::SceneObject* root : world.Roots()) n += CountNamed(*root, name);
  return n;
}

TEST_F(GameScene, EveryTracedObjectExistsOnceAndTheHudRefersToIt) {
  // Exactly one is required because a lookup by name could not tell two objects of the same name
  // apart.
  for (std::string_view name : content::names::kTracedScreens)
    EXPECT_EQ(CountNamed(*world, std::string(name)), 1) << name;
  // Traced texts must also carry a text component on the named object itself; the null test comes
  // first so that a missing object fails the check instead of crashing it.
  for (std::string_view name : content::names::kTracedTexts) {
    EXPECT_EQ(CountNamed(*world, std::string(name)), 1) << name;
    engine::SceneObject* o = FindAnyObject(*world, name);
    EXPECT_TRUE(o && o->GetComponent<engine::Text>()) << name << " has no text";
  }
  UiManager* hud = UiManager::Instance();
  ASSERT_NE(hud, nullptr);
  // Each reference names the object of its field's name.
  const std::pair<const char*, engine::SceneObject*> refs[] = {
      {"TapToStartCanvas", hud->TapToStartCanvas.get()},
      {"BetCanvas", hud->BetCanvas.get()},
      {"InGameCanvas", hud->InGameCanvas.get()},
      {"GameWonCanvas", hud->GameWonCanvas.get()},
      {"GameLostCanvas", hud->GameLostCanvas.get()},
      {"GameDrawCanvas", hud->GameDrawCanvas.get()},
      {"GameDrawSurvivorsCanvas", hud->GameDrawSurvivorsCanvas.get()},
      {"TapToLoad", hud->TapToLoad.get()},
      {"SwipeToRoll", hud->SwipeToRoll.get()},
      {"TapToShoot", hud->TapToShoot.get()},
      {"GetReady", hud->GetReady.get()},
      {"Barell", hud->Barell.get()},
      {"DuelTimer", hud->DuelTimer.get()},
      {"CountDownHolder", hud->CountDownHolder.get()},
      {"ClaimButton", hud->ClaimButton.get()},
      {"UpperBarCoinIcon", hud->UpperBarCoinIcon.get()},
      {"RoundText", hud->RoundText ? &hud->RoundText->sceneObject() : nullptr},
      {"OwnedMoney", hud->OwnedMoney ? &hud->OwnedMoney->sceneObject() : nullptr},
      {"BetAmount", hud->BetAmount ? &hud->BetAmount->sceneObject() : nullptr},
      {"WinAmountText", hud->WinAmountText ? &hud->WinAmountText->sceneObject() : nullptr},
      {"CountdownText", hud->CountdownText ? &hud->CountdownText->sceneObject() : nullptr},
      {"NumberOfEnemiesText",
       hud->NumberOfEnemiesText ? &hud->NumberOfEnemiesText->sceneObject() : nullptr},
      {"NumberOfSurviorsText",
       hud->NumberOfSurviorsText ? &hud->NumberOfSurviorsText->sceneObject() : nullptr},
      {"RoundTextDrawPanel",
       hud->RoundTextDrawPanel ? &hud->RoundTextDrawPanel->sceneObject() : nullptr},
      {"RoundTextDrawPanelS",
       hud->RoundTextDrawPanelS ? &hud->RoundTextDrawPanelS->sceneObject() : nullptr},
      {"DuelTimerFill", hud->DuelTimerFill ? &hud->DuelTimerFill->sceneObject() : nullptr},
  };
  // Component references were turned into their scene objects above, with null kept as null. The
  // assertion therefore has to come before the name is read, and it reports which field was left
  // unset.
  for (const auto& [name, object] : refs) {
    ASSERT_NE(object, nullptr) << name << " is not set";
    EXPECT_EQ(object->name, name);
  }
  EXPECT_TRUE(hud->MoneyStack);
  // The input component is looked up on the UiManager's own object, so moving it to another object
  // breaks this test.
  auto* input = hud->GetComponent<HUDManager>();
  ASSERT_TRUE(input && input->InputButton);
  EXPECT_EQ(input->InputButton->sceneObject().name, HUDManager::k_InputButtonName);
  EXPECT_TRUE(world->HasTemplate(hud->DollarBillTemplate));

  // The barrel widget: registered with the game, six spots, the selection layer's six controls.
  auto* game = TessalySDKSlim::GameManager::Instance();
  ASSERT_TRUE(game && game->Barell);
  CylenderRotator2D& barrel = *game->Barell;
  ASSERT_TRUE(barrel.Barell && barrel.BarellSelectSpot && barrel.Pointer);
  // Spots are counted as direct children, so an extra helper object placed straight under the
  // barrel would change the number.
  EXPECT_EQ(barrel.Barell->node().childCount(), CylenderRotator2D::k_SpotCount);
  EXPECT_EQ(barrel.BarellSelectSpot->GetComponentsInChildren<engine::Button>(true).size(), 6u);
}

TEST_F(GameScene, TablesSeatTheHumanFirstWithARagdollAndAGunEach) {
  // Seat counts 2 to 4 give the template names DuelTable2 to DuelTable4.
  for (int seats = 2; seats <= 4; ++seats) {
    SCOPED_TRACE(seats);
    engine::SceneObject* table = world->Instantiate("DuelTable" + std::to_string(seats));
    ASSERT_NE(table, nullptr);
    // The child index is the seat: children 0 to seats - 1 must be participants, and only child 0
    // is not an AI. A decoration placed before or between them would shift the seats and fail
    // here.
    for (int i = 0; i < seats; ++i) {
      engine::SceneObject& seat = table->node().GetChild(i)->sceneObject();
      auto* player = seat.GetComponent<PlayerController>();
      ASSERT_NE(player, nullptr) << "child " << i << " is not a participant";
      EXPECT_EQ(player->IsAi, i != 0);
      ASSERT_TRUE(player->Ragdoll && player->PlayerAnimation && player->GunCylender);
      ASSERT_TRUE(player->BulletFx && player->BloodFx);
      EXPECT_FALSE(player->BulletFx->activeSelf());
      EXPECT_EQ(player->Ragdoll->BodyParts.size(), 11u);
      // Before a hit the body parts are kinematic, so physics forces do not move them while the
      // character is animated.
      for (auto& body : player->Ragdoll->BodyParts) EXPECT_TRUE(body && body->isKinematic());
      // Both references must be the same animation, not merely two that are set.
      EXPECT_TRUE(player->Ragdoll->CharacterAnimation == player->PlayerAnimation);
      ASSERT_TRUE(player->GunCylender->GunAnimation && player->GunCylender->Body);
    }
    // Nothing after the participants plays.
    for (int i = seats; i < table->node().childCount(); ++i)
      EXPECT_EQ(table->node().GetChild(i)->sceneObject().GetComponent<PlayerController>(), nullptr);
    // The table is removed and a frame is run before the next size is created, so the tables do
    // not pile up in the world.
    world->Destroy(*table);
    Step();
  }
}

TEST_F(GameScene, AHitParticipantFallsUnlessTheRunSwitchesFallsOff) {
  // The game (window and headless) keeps the falls; only the simulator switches them off.
  EXPECT_TRUE(world->Service<engine::Physics>().ragdollsFall());
  for (const bool falls : {true, false}) {
    SCOPED_TRACE(falls);
    // Set before the table is created, so the participants live under the chosen setting from
    // their first frame.
    world->Service<engine::Physics>().SetRagdollsFall(falls);
    engine::SceneObject* table = world->Instantiate("DuelTable2");
    ASSERT_NE(table, nullptr);
    Step();
    // Child 1 is the first AI seat; the human sits at 0.
    auto* player = table->node().GetChild(1)->sceneObject().GetComponent<PlayerController>();
    ASSERT_NE(player, nullptr);
    engine::Rigidbody& head =
        *player->Ragdoll->BodyParts[static_cast<std::size_t>(player->Ragdoll->HeadIndex)];
    // Copied before the hit, since the head reference follows the live body and would give the
    // later position.
    const engine::Vec3 before = head.node().position();
    // The hit is applied directly, without playing a duel up to a shot.
    player->Shot();
    Step(60);
    EXPECT_TRUE(player->IsDead);
    EXPECT_FALSE(player->PlayerAnimation->enabled());
    // Death and the stopped animation are expected in both runs; only the release of the body
    // differs. With falls on the head must no longer be kinematic, with falls off it must stay so.
    EXPECT_EQ(head.isKinematic(), !falls);
    if (falls) {
      // Falling means a drop of more than 0.2: a head that started at height 1.5 must end below
      // 1.3. Without falls the position must be exactly unchanged.
      EXPECT_LT(head.node().position().y, before.y - 0.2f);
    } else {
      EXPECT_EQ(head.node().position(), before);
    }
    world->Destroy(*table);
    Step();
  }
}

TEST_F(GameScene, TheGunsClosingClipEndsInGunClosedAndTheCharacterAims) {
  Step();  // the game manager loads the first table before the first frame
  auto* game = TessalySDKSlim::GameManager::Instance();
  ASSERT_TRUE(game && !game->PlayerList.empty());
  PlayerController& human = *game->PlayerList.front();
  // Messages from loading the scene and the first table are dropped, so the counts below cover
  // this one clip.
  logs->Clear();
  human.GunCylender->RotateCylinder();  // trigger "Close"
  // The checks bracket the event: nothing at 0.4 seconds, exactly one at 0.7, and the aiming state
  // by 1.3. Changing the clip's length or the event's time can therefore break them.
  Advance(0.4);
  EXPECT_FALSE(logs->Contains("GunClosed"));
  Advance(0.3);
  EXPECT_EQ(logs->Count("GunClosed"), 1);
  EXPECT_EQ(logs->Count("Gun Ready"), 1);
  Advance(0.6);
  EXPECT_EQ(human.PlayerAnimation->currentStateName(), "Aiming");
  EXPECT_TRUE(human.IsPointingGun);
}

TEST(AutoplayPlanText, ParsesEveryKeyAndRefusesWhatItDoesNotKnow) {
  content::AutoplayPlan play;
  std::string error;
  ASSERT_TRUE(content::ParseAutoplayPlan("levels=3,table=3,bet=150,shoot=perfect,claim=no,wins=2",
                                         play, error))
      << error;
  // The text form has a fixed key order: wins was given last but is written second.
  EXPECT_EQ(content::ToString(play), "levels=3,wins=2,table=3,bet=150,shoot=perfect,claim=no");

  struct Case {
    const char* text;
    const char* message;
  };
  // The cases cover values out of range, unknown words, a key without a value, an unknown key, and
  // a number with trailing characters, where reading just the leading 3 of "3x" would be wrong.
  const Case bad[] = {
      {"levels=0", "bad value '0' for 'levels'"},
      {"table=1", "bad value '1' for 'table'"},
      {"bet=-5", "bad value '-5' for 'bet'"},
      {"shoot=sometimes", "for 'shoot'"},
      {"claim=maybe", "for 'claim'"},
      {"levels", "is not key=value"},
      {"speed=3", "unknown key 'speed'"},
      {"levels=3x", "bad value '3x'"},
  };
  for (const Case& c : bad) {
    content::AutoplayPlan untouched;
    // No case contains 7, so a parser that stored a value before finding the fault would be
    // caught.
    untouched.levels = 7;
    EXPECT_FALSE(content::ParseAutoplayPlan(c.text, untouched, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << ": " << error;
    EXPECT_EQ(untouched.levels, 7) << "a refused text changes nothing";
  }
  content::AutoplayPlan defaults;
  // Empty text is valid and leaves the defaults: no target to reach, and winnings are claimed.
  ASSERT_TRUE(content::ParseAutoplayPlan("", defaults, error));
  EXPECT_FALSE(defaults.HasTarget());
  EXPECT_TRUE(defaults.claim);
}

}  // namespace
