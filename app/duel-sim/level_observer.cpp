/*
 * Collects a level's facts from the game manager's events and delivers them one frame step later.
 * Subscriptions last from OnEnable to OnDisable. A load stamps the clock and closes any open
 * level, the start of round 1 opens the level and notes the money, and a win or a loss closes it
 * and parks a result in pending_ for Poll(). A verdict that arrives with no level open is dropped.
 */
#include "app/duel-sim/level_observer.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/duel/cylender_rotator.h"
#include "game/duel/game_manager.h"
#include "game/duel/player_controller.h"
#include "sdk/analytics/game_manager_base.h"
#include "game/duel/storage_manager.h"

namespace duel_sim {

namespace {

using TessalySDKSlim::GameManager;
using TessalySDKSlim::StorageManager;
using TessalySDKSlim::GameManagerV1::GameManagerBase;

}  // namespace

LevelObserver& LevelObserver::Install(engine::World& world) {
  engine::SceneObject& object = world.CreateObject("[Sim]");
  world.KeepAcrossScenes(object);
  return object.AddComponent<LevelObserver>();
}

void LevelObserver::OnEnable() {
  GameManagerBase::OnLevelLoaded->Subscribe(this, &LevelObserver::OnLevelLoaded);
  GameManagerBase::OnLevelStarted->Subscribe(this, &LevelObserver::OnLevelStarted);
  GameManagerBase::OnLevelCompleted->Subscribe(this, &LevelObserver::OnLevelCompleted);
  GameManagerBase::OnLevelFailedNoContinue->Subscribe(this,
                                                      &LevelObserver::OnLevelFailedNoContinue);
}

void LevelObserver::OnDisable() {
  GameManagerBase::OnLevelLoaded->Unsubscribe(this, &LevelObserver::OnLevelLoaded);
  GameManagerBase::OnLevelStarted->Unsubscribe(this, &LevelObserver::OnLevelStarted);
  GameManagerBase::OnLevelCompleted->Unsubscribe(this, &LevelObserver::OnLevelCompleted);
  GameManagerBase::OnLevelFailedNoContinue->Unsubscribe(this,
                                                        &LevelObserver::OnLevelFailedNoContinue);
}

int LevelObserver::StoredMoney() {
  if (StorageManager::IsInstanceNull()) return 0;
  StorageManager* store = StorageManager::Instance();
  return store ? store->PlayerMoney() : 0;
}

void LevelObserver::OnLevelLoaded() {
  // A reload (a new table size chosen on the bet screen) starts the level anew.
  loadedAt_ = world().time().time;
  inLevel_ = false;
}

void LevelObserver::OnLevelStarted() {
  GameManager* game = GameManager::Instance();
  // Starts with another round number are passed over, so the opening money and the bullet override
  // are taken once per level.
  if (!game || game->Round != 1) return;
  inLevel_ = true;
  moneyAtStart_ = StoredMoney();
  if (!game->PlayerList.empty())
    if (PlayerController* human = game->PlayerList.front().get())
      if (CylenderRotator* gun = human->GunCylender.get()) {
        // The template's count must be read before the next line overwrites it, and the first one
        // seen is kept.
        if (!templateHumanBullets) templateHumanBullets = gun->CurrentBulletIndex;
        if (humanBullets) gun->CurrentBulletIndex = *humanBullets;
      }
}

void LevelObserver::Verdict(bool won) {
  GameManager* game = GameManager::Instance();
  if (!game || !inLevel_) return;
  // Closing the level here makes a second verdict for the same level a no-op.
  inLevel_ = false;
  LevelResult r;
  r.table = game->SetNumberOfPlayers;
  r.won = won;
  r.rounds = game->Round;
  r.bet = game->BetAmount;
  r.seconds = world().time().time - loadedAt_;
  pending_ = r;
}

void LevelObserver::Poll() {
  if (!pending_) return;
  LevelResult r = *pending_;
  // Emptied before the callback, so another Poll() without a new verdict delivers nothing. With
  // 1000 stored at the start and 900 now, moneyChange is -100.
  pending_.reset();
  r.moneyChange = StoredMoney() - moneyAtStart_;
  if (onLevel) onLevel(r);
}

}  // namespace duel_sim
