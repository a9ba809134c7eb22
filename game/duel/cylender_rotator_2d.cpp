#include "game/duel/cylender_rotator_2d.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/duel/game_manager.h"
#include "game/duel/player_controller.h"
#include "game/duel/game_config.h"

using TessalySDKSlim::GameManager;

namespace {

float SpinSpeed() {
  return GameConfig::GamePlayOrDefaults().BarellSpinSpeed;
}

float SpinSpeedDecrement() {
  return GameConfig::GamePlayOrDefaults().BarellSpinSpeedDecrement;
}

// Spot `k` of the barrel, or nullptr when the barrel has no such child.
engine::SceneObject* Spot(const engine::Ref<engine::SceneObject>& barrel, int k) {
  engine::SceneObject* b = barrel.get();
  if (!b || k < 0 || k >= CylenderRotator2D::k_SpotCount) return nullptr;
  engine::Node* child = b->node().GetChild(k);
  return child ? &child->sceneObject() : nullptr;
}

}  // namespace

void CylenderRotator2D::DeclareCallables(Callables& c) {
  c.Add("SelectedSpot", [this] { SelectedSpot(0); });
}

void CylenderRotator2D::OnCreate() {
  if (GameManager* game = GameManager::Instance()) game->Barell = this;
  RotationSpeed = SpinSpeed();
}

void CylenderRotator2D::OnFixedUpdate() {
  if (Rotate) RotateBarell();
  SetPointerShown(Rotate);
}

void CylenderRotator2D::SetPointerShown(bool shown) {
  if (engine::SceneObject* pointer = Pointer.get()) pointer->SetActive(shown);
}

void CylenderRotator2D::RotateBarell() {
  const float dt = world().time().fixedDeltaTime;
  if (engine::SceneObject* barrel = Barell.get())
    barrel->node().Rotate({0, 0, RotationSpeed * dt}, true);
  // No floor: the barrel slows to a halt and then turns back ever faster.
  RotationSpeed -= SpinSpeedDecrement() * dt;
}

void CylenderRotator2D::ResetBarell() {
  world().log().Info("CylenderRotator2D => ResetBarell() start");
  Rotate = false;
  RotationSpeed = SpinSpeed();
  SetPointerShown(false);
  CurrentBulletIndex = 0;
  if (engine::SceneObject* barrel = Barell.get()) {
    barrel->node().SetRotation(engine::Quat::Identity());
    for (engine::Node* spot : barrel->node().children()) spot->sceneObject().SetActive(false);
  }
  if (engine::SceneObject* select = BarellSelectSpot.get()) select->SetActive(true);
  world().log().Info("CylenderRotator2D => ResetBarell() end");
}

void CylenderRotator2D::LoadingGun() {
  world().log().Info("CylenderRotator2D => LoadingGun() start");
  if (engine::SceneObject* select = BarellSelectSpot.get()) select->SetActive(true);
  if (engine::SceneObject* barrel = Barell.get())
    barrel->node().SetRotation(engine::Quat::Identity());
  RotationSpeed = SpinSpeed();
  world().log().Info("CylenderRotator2D => LoadingGun() end");
}

void CylenderRotator2D::SelectedSpot(int /*i_Index*/) {
  // The bullet goes into the lowest-numbered empty spot, whichever spot was tapped. A full
  // barrel (the chance mechanics never fire a spot, so round 7 finds one) takes no bullet, but
  // the tap still ends the loading step: otherwise the countdown never starts and the round
  // waits for ever. The shot then plays by the mechanics' own rule.
  int empty = -1;
  for (int k = 0; k < k_SpotCount; ++k) {
    engine::SceneObject* spot = Spot(Barell, k);
    if (spot && !spot->activeSelf()) {
      empty = k;
      break;
    }
  }
  if (empty >= 0) {
    CurrentBulletIndex = empty;
    Spot(Barell, empty)->SetActive(true);
  }
  if (GameManager* game = GameManager::Instance())
    if (!game->PlayerList.empty())
      if (PlayerController* human = game->PlayerList.front().get()) human->EndLoadingGun();
  if (engine::SceneObject* select = BarellSelectSpot.get()) select->SetActive(false);
  if (empty >= 0) CurrentBulletIndex += 1;
}

int CylenderRotator2D::SpotAtAngle(float degrees) {
  double z = std::fmod(static_cast<double>(degrees), 360.0);
  if (z < 0) z += 360.0;
  // Both roundings send halves to the even neighbour (the default rounding mode), so the even
  // spots own both of their boundaries.
  z = std::nearbyint(z);
  int index = static_cast<int>(std::nearbyint(z / 60.0));
  if (index >= k_SpotCount) index = 0;
  return index;
}

bool CylenderRotator2D::StopBarell() {
  Rotate = !Rotate;
  engine::SceneObject* barrel = Barell.get();
  if (!barrel) return false;
  engine::SceneObject* spot = Spot(Barell, SpotAtAngle(barrel->node().eulerAngles().z));
  if (spot && spot->activeSelf()) {
    spot->SetActive(false);  // the bullet is fired
    return true;
  }
  return false;
}
