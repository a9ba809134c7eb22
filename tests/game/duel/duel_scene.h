#pragma once
// A small duel scene for the game's tests: the game manager, the HUD with every object it
// refers to, the barrel widget, the bet stack, bill templates and three table templates
// ("Table2", "Table3", "Table4") whose seats carry a participant, a gun cylinder, a one-body
// ragdoll and the two effects. The configuration is an in-memory GameConfig (the shipped
// assets are kept out by an empty content folder), so the values below are the tests' own.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/duel/cylender_rotator.h"
#include "game/duel/cylender_rotator_2d.h"
#include "game/duel/game_manager.h"
#include "game/duel/player_controller.h"
#include "game/duel/ragdoll_controller.h"
#include "game/duel/game_config.h"
#include "game/hud/money_bill_ui.h"
#include "game/hud/money_stack.h"
#include "game/hud/ui_manager.h"
#include "game/duel/storage_manager.h"
#include "support/harness.h"

namespace duel_test {

using TessalySDKSlim::GameManager;
using TessalySDKSlim::StorageManager;

inline nlohmann::json TestConfig() {
  return {{"$type", "GameConfig"},
          {"GamePlay",
           {{"InputMechanics", "Random"},
            {"InitialMoney", 1000},
            {"MinimumBetAmount", 100},
            {"AddAmount", 50},
            {"BarellSpinSpeed", 30.0},
            {"BarellSpinSpeedDecrement", 5.0},
            {"DuelTime", 5.0}}},
          {"Levels", {{"Levels", {"Table2", "Table3", "Table4"}}}}};
}

class DuelWorld : public support::TestWorld {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  DuelWorld() {
    // An empty content folder: only the assets added below exist.
    const std::filesystem::path content = dir.path() / "content";
    std::filesystem::create_directories(content / "resources");
    contentDir = content;
    Relaunch();
    world->assets().Add(TestConfig());
    world->assets().Add({{"$type", "GameSettings"}, {"General", {{"IsDebugEnabled", true}}}});
    RegisterTemplates();
  }

  void SetUp() override { Build(); }

  /// Builds the scene as one batch, then runs the first frame (which loads the first table).
  void Build() {
    world->CreateObject("Storage").AddComponent<StorageManager>();
    world->BuildBatch([this] {
      world->CreateObject("GameManager").AddComponent<GameManager>();
      BuildHud();
    });
    Step();
  }

  // ---- access ----
  GameManager& game() { return *GameManager::Instance(); }
  UiManager& hud() { return *UiManager::Instance(); }
  CylenderRotator2D& barrel() { return *game().Barell; }
  GameConfig& config() { return *GameConfig::Instance(); }
  StorageManager& store() { return *StorageManager::Instance(); }
  int Money() { return store().PlayerMoney(); }

  /// The participant at seat `i` of the current table (seats keep their number when a hit
  /// participant is moved last).
  PlayerController& seat(int i) {
    for (PlayerController* p : game().CurrentLevel->GetComponentsInChildren<PlayerController>())
      if (p->SeatIndex() == i) return *p;
    ADD_FAILURE() << "no seat " << i;
    return *game().PlayerList.front();
  }
  /// Bullets in the seat's gun: 6 or more always hits, below 0 never does.
  void SetBullets(int i, int bullets) { seat(i).GunCylender->CurrentBulletIndex = bullets; }

  engine::SceneObject& spot(int k) { return barrel().Barell->node().GetChild(k)->sceneObject(); }
  bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }
  double Now() const { return world->time().time; }

  /// Steps frames until `done` holds (true) or `seconds` have passed (false).
  bool StepUntil(const std::function<bool()>& done, double seconds = 30) {
    const double end = Now() + seconds;
    while (!done()) {
      if (Now() > end) return false;
      Step();
    }
    return true;
  }

  /// From the bet screen to a loaded barrel: the first round starts and the human loads.
  void StartAndLoad() {
    hud().TapToStart();
    hud().StartGame();
    barrel().SelectedSpot(0);
  }

  int billsMade = 0;

 private:
  void RegisterTemplates() {
    for (int n = 2; n <= 4; ++n)
      world->RegisterTemplate(
          "Table" + std::to_string(n), [n](engine::World& w) -> engine::SceneObject& {
            engine::SceneObject& table = w.CreateObject("Table" + std::to_string(n));
            engine::SceneObject& seats = w.CreateObject("Seats", &table.node());
            for (int i = 0; i < n; ++i) BuildSeat(w, seats, i, n);
            w.CreateObject("TableTop", &table.node());
            return table;
          });
    world->RegisterTemplate(
        "Bill", [](engine::World& w) -> engine::SceneObject& { return w.CreateObject("Bill"); });
    world->RegisterTemplate("DollarBill", [this](engine::World& w) -> engine::SceneObject& {
      ++billsMade;
      engine::SceneObject& bill = w.CreateObject("DollarBill");
      bill.AddComponent<MoneyBillUI>().RandomXrange = 0;
      return bill;
    });
  }

  static void BuildSeat(engine::World& w, engine::SceneObject& seats, int i, int n) {
    engine::SceneObject& s =
        w.CreateObject(i == 0 ? "Human" : "Opponent" + std::to_string(i), &seats.node());
    const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(n);
    s.node().SetLocalPosition(engine::Quat::Euler(0, angle, 0) * engine::Vec3{0, 0, -2});
    auto& player = s.AddComponent<PlayerController>();
    player.IsAi = i > 0;

    engine::SceneObject& gun = w.CreateObject("Gun", &s.node());
    engine::SceneObject& cylinder = w.CreateObject("Cylinder", &gun.node());
    player.GunCylender = &cylinder.AddComponent<CylenderRotator>();

    engine::SceneObject& head = w.CreateObject("Head", &s.node());
    head.node().SetLocalPosition({0, 1.6f, 0});
    auto& body = head.AddComponent<engine::Rigidbody>();
    head.AddComponent<engine::SphereCollider>();
    auto& ragdoll = s.AddComponent<RagdollController>();
    ragdoll.BodyParts = {&body};
    ragdoll.HeadIndex = 0;
    player.Ragdoll = &ragdoll;

    engine::SceneObject& blood = w.CreateObject("BloodFx", &s.node());
    blood.SetActive(false);
    player.BloodFx = &blood;
    engine::SceneObject& muzzle = w.CreateObject("BulletFx", &s.node());
    muzzle.SetActive(false);
    player.BulletFx = &muzzle;
  }

  void BuildHud() {
    engine::World& w = *world;
    engine::SceneObject& root = w.CreateObject("HUD");
    UiManager& ui = root.AddComponent<UiManager>();
    auto object = [&](const char* name, engine::Node* parent = nullptr) -> engine::SceneObject& {
      return w.CreateObject(name, parent ? parent : &root.node());
    };
    auto text = [&](const char* name, engine::Node* parent = nullptr) -> engine::Text* {
      return &object(name, parent).AddComponent<engine::Text>();
    };
    ui.GameWonCanvas = &object("GameWonCanvas");
    ui.GameLostCanvas = &object("GameLostCanvas");
    ui.GameDrawCanvas = &object("GameDrawCanvas");
    ui.GameDrawSurvivorsCanvas = &object("GameDrawSurvivorsCanvas");
    ui.BetCanvas = &object("BetCanvas");
    ui.InGameCanvas = &object("InGameCanvas");
    ui.TapToStartCanvas = &object("TapToStartCanvas");
    ui.RoundText = text("RoundText");
    ui.RoundTextDrawPanel = text("RoundTextDrawPanel");
    ui.RoundTextDrawPanelS = text("RoundTextDrawPanelS");
    ui.OwnedMoney = text("OwnedMoney");
    ui.BetAmount = text("BetAmount");
    ui.WinAmountText = text("WinAmountText");
    ui.WinAmountText->node().SetPosition({270, 480, 0});
    ui.TapToLoad = &object("TapToLoad");
    ui.SwipeToRoll = &object("SwipeToRoll");
    ui.TapToShoot = &object("TapToShoot");
    ui.GetReady = &object("GetReady");
    engine::SceneObject& holder = object("CountDownHolder");
    ui.CountDownHolder = &holder;
    ui.CountdownText = text("CountdownText", &holder.node());
    engine::SceneObject& timer = object("DuelTimer");
    ui.DuelTimer = &timer;
    ui.DuelTimerFill = &object("Fill", &timer.node()).AddComponent<engine::Image>();
    ui.NumberOfEnemiesText = text("NumberOfEnemiesText");
    ui.NumberOfSurviorsText = text("NumberOfSurviorsText");
    engine::SceneObject& coin = object("CoinIcon");
    coin.node().SetPosition({100, 900, 0});
    ui.UpperBarCoinIcon = &coin;
    ui.ClaimButton = &object("ClaimButton");
    ui.DollarBillTemplate = "DollarBill";

    engine::SceneObject& widget = object("BarrelWidget");
    ui.Barell = &widget;
    auto& barrelWidget = widget.AddComponent<CylenderRotator2D>();
    engine::SceneObject& picture = object("Barell", &widget.node());
    for (int k = 0; k < 6; ++k) object(("Spot" + std::to_string(k)).c_str(), &picture.node());
    barrelWidget.Barell = &picture;
    barrelWidget.BarellSelectSpot = &object("SelectSpot", &widget.node());
    barrelWidget.Pointer = &object("Pointer", &widget.node());

    engine::SceneObject& stack = object("BetStack");
    stack.node().SetPosition({270, 300, 0});
    stack.AddComponent<MoneyStack>().BillTemplates = {"Bill"};
  }
};

}  // namespace duel_test
