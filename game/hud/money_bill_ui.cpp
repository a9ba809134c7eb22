#include "game/hud/money_bill_ui.h"

#include <array>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/hud/ui_manager.h"

void MoneyBillUI::DeclareCallables(Callables& c) {
  c.Add("DestroyBill", [this] { world().Destroy(sceneObject()); });
}

void MoneyBillUI::OnStart() {
  StartRoutine(Fly());
}

engine::Routine MoneyBillUI::Fly() {
  UiManager* hud = UiManager::Instance();
  engine::SceneObject* coin = hud ? hud->UpperBarCoinIcon.get() : nullptr;
  if (!coin) {
    // Nowhere to fly (no HUD, or no coin icon in it): the bill just goes.
    Invoke("DestroyBill", k_LifeSeconds);
    co_return;
  }
  const engine::Vec3 start = node().position();
  const engine::Vec3 target = coin->node().position();
  // The middle point fans consecutive bills out sideways.
  engine::Vec3 middle = engine::Lerp(start, target, 0.5f);
  middle += engine::Vec3::Right() * world().random().Range(-RandomXrange, RandomXrange);
  const std::array<engine::Vec3, 3> path{node().position(), middle, coin->node().position()};
  engine::Tweens::Of(world()).Path(node(), path, k_FlightSeconds, engine::PathType::CatmullRom, 10);
  Invoke("DestroyBill", k_LifeSeconds);
  co_await engine::WaitForSeconds(k_FlightSeconds);
}
