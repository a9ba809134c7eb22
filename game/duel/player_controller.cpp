/*
 * Takes one seat through a round: it registers in the game manager's PlayerList, resets on the
 * level-started event, loads, picks a target and shoots. The human path begins with
 * StartLoadingGun() and then waits for outside calls to EndLoadingGun() and Shooting(), while an
 * opponent's path is one coroutine that calls ShootRandom() itself. Both paths record the shot in
 * HasShot before asking the game manager whether the round is over. A hit is delivered by the
 * shooter calling Shot() on its target, which sets IsDead; the round reset leaves that flag alone.
 */
#include "game/duel/player_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/core/trace.h"
#include "game/duel/cylender_rotator.h"
#include "game/duel/cylender_rotator_2d.h"
#include "game/duel/game_manager.h"
#include "game/duel/ragdoll_controller.h"
#include "game/duel/game_config.h"
#include "game/hud/ui_manager.h"

using TessalySDKSlim::GameManager;
using TessalySDKSlim::GameManagerV1::GameManagerBase;

namespace {

// How hard a hit throws the head backwards.
constexpr float k_HeadShotForce = 20.0f;

void Show(const engine::Ref<engine::SceneObject>& object) {
  if (engine::SceneObject* o = object.get()) o->SetActive(true);
}

}  // namespace

void PlayerController::DeclareCallables(Callables& c) {
  c.Add("AimHead", [this] { AimHead(); });
  c.Add("Shooting", [this] { Shooting(); });
  c.Add("AiGrabGun", [this] { AiGrabGun(); });
  c.Add("AiAddBullet", [this] { AiAddBullet(); });
  c.Add("EndLoadingGun", [this] { EndLoadingGun(); });
}

// The class sends its animation triggers through here, so a character without an animator skips
// them and the round logic still runs.
void PlayerController::Trigger(const char* name) {
  if (engine::Animator* animator = PlayerAnimation.get()) animator->SetTrigger(name);
}

// ---- lifecycle ----

void PlayerController::OnCreate() {
  // Kept from creation because Shot() later moves nodes among their siblings; the traces go on
  // naming the same seat.
  m_SeatIndex = node().GetSiblingIndex();
  GameManager* game = GameManager::Instance();
  if (!game) return;
  // Valid seats run from 0 to size - 1: with a list of 4, index 4 is refused and never written.
  if (m_SeatIndex < 0 || m_SeatIndex >= static_cast<int>(game->PlayerList.size())) {
    world().log().Warning("PlayerController => seat " + std::to_string(m_SeatIndex) + " of '" +
                          sceneObject().name + "' is beyond the table size " +
                          std::to_string(game->PlayerList.size()) + "; it does not play.");
    return;
  }
  game->PlayerList[static_cast<std::size_t>(m_SeatIndex)] = this;
}

void PlayerController::OnEnable() {
  GameManagerBase::OnLevelStarted->Subscribe(this, &PlayerController::ResetForNextRound);
}

void PlayerController::OnDisable() {
  GameManagerBase::OnLevelStarted->Unsubscribe(this, &PlayerController::ResetForNextRound);
}

// ---- round ----

void PlayerController::ResetForNextRound() {
  world().log().Info("PlayerController => ResetForNextRound start");
  // IsDead is not among the flags cleared, so a dead opponent runs its routine again;
  // ShootRandom() then fires nothing and only sets HasShot.
  IsRollingGun = false;
  IsPointingGun = false;
  IsLoadingGun = false;
  HasShot = false;
  // A routine left over from the previous round could still be waiting and would shoot in this
  // one, so it is stopped before a new one starts.
  if (m_AiRoutine) {
    StopRoutine(m_AiRoutine);
    m_AiRoutine = {};
  }
  if (IsAi) {
    m_AiRoutine = StartRoutine(IEAiCoroutine());
  } else {
    StartLoadingGun();
  }
  SetTarget();
  world().log().Info("PlayerController => ResetForNextRound end");
}

void PlayerController::SetTarget() {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  // The child index is read afresh because Shot() reorders the siblings. With NumberOfPlayers at
  // 4, index 1 takes list entry 2, and index 3 wraps round to entry 0.
  const int i = node().GetSiblingIndex();
  const auto& list = game->PlayerList;
  std::size_t index = 0;
  if (i < game->NumberOfPlayers - 1) index = static_cast<std::size_t>(i + 1);
  TargetPlayer = index < list.size() ? list[index] : engine::Ref<PlayerController>();
  PlayerController* target = TargetPlayer.get();
  // With a single player the index wraps to 0 and the target may be this participant itself, which
  // gives no direction to turn to.
  if (target && target != this) node().LookAt(target->node().position());
}

void PlayerController::StartLoadingGun() {
  Trigger("GrabGun");
  GameStarted = true;
  IsLoadingGun = true;
  if (UiManager* hud = UiManager::Instance()) hud->TapToLoadUI();
  if (GameManager* game = GameManager::Instance())
    if (CylenderRotator2D* barrel = game->Barell.get()) barrel->LoadingGun();
}

void PlayerController::EndLoadingGun() {
  IsLoadingGun = false;
  UiManager* hud = UiManager::Instance();
  if (hud) hud->StartCountdown();
  if (CylenderRotator* cylinder = GunCylender.get()) cylinder->RotateCylinder();
  if (hud) hud->GetReadyUI();
}

void PlayerController::InvokeAimHead(float i_Sec) {
  // The method is found by name, so this string and the entry in DeclareCallables must change
  // together.
  Invoke("AimHead", i_Sec);
}

void PlayerController::AimHead() {
  Trigger("AimHead");
}

// ---- shots ----

void PlayerController::Shooting() {
  if (HasShot || IsDead) return;
  // Set before the shot is resolved, so a second press in the same round returns at the check
  // above.
  HasShot = true;
  const eMechanics mechanics = GameConfig::GamePlayOrDefaults().InputMechanics;
  if (mechanics == eMechanics::Random) {
    ShootRandom();
  } else if (mechanics == eMechanics::SkillShot) {
    ShootNotRandom();
  }
  // Asked only after the shot, so that a hit has already marked its target dead.
  if (GameManager* game = GameManager::Instance(); game && game->CheckIfAllPlayerShot())
    game->CheckIfGameEnded();
}

void PlayerController::ShootRandom() {
  PlayerController* target = TargetPlayer.get();
  if (!IsDead && target && !target->IsDead) {
    const float r = world().random().Range(0.0f, 6.0f);
    Trigger("Shoot");
    // The bullet count is compared with the draw from 0 to 6: with 2 bullets a draw of 1.7 hits
    // and one of 4.3 misses. Without a cylinder the count is 0, and only a draw of exactly 0 would
    // hit.
    const int bullets = GunCylender ? GunCylender->CurrentBulletIndex : 0;
    // A draw of exactly the bullet count still hits.
    const bool hit = !(r > static_cast<float>(bullets));
    if (engine::Trace::Enabled())
      engine::Trace::Write(
          "shot", {{"shooter", m_SeatIndex}, {"target", target->m_SeatIndex}, {"hit", hit}});
    if (hit) {
      Show(BulletFx);
      target->Shot();
    } else {
      EmptyShot();
    }
  }
  // Also reached when this participant is dead or has no living target, so its turn still counts
  // as taken.
  HasShot = true;
}

void PlayerController::ShootNotRandom() {
  HasShot = true;
  if (UiManager* hud = UiManager::Instance()) hud->HideTapToShoot();
  Trigger("Shoot");
  GameManager* game = GameManager::Instance();
  CylenderRotator2D* barrel = game ? game->Barell.get() : nullptr;
  // The call both stops the barrel and reports whether the shot is live, so it is made once and
  // its result kept. Without a game manager or barrel the shot is empty.
  const bool live = barrel && barrel->StopBarell();
  // A target that died earlier in the round is hit again (only its ragdoll moves).
  PlayerController* target = TargetPlayer.get();
  if (engine::Trace::Enabled())
    engine::Trace::Write("shot", {{"shooter", m_SeatIndex},
                                  {"target", target ? target->m_SeatIndex : -1},
                                  {"hit", live && target}});
  // A live shot with no target still shows the muzzle effect, but the trace records it as no hit
  // with target -1.
  if (live) {
    Show(BulletFx);
    if (target) target->Shot();
  } else {
    EmptyShot();
  }
  if (game) game->PlayerShot = true;
}

void PlayerController::EmptyShot() {
  Trigger("EmptyShot");
  HasShot = true;
}

void PlayerController::Shot() {
  // Only a participant with a marker takes the tap-to-shoot prompt down when hit; the others leave
  // the HUD as it is.
  if (engine::SceneObject* arrow = PointingArrow.get()) {
    arrow->SetActive(false);
    if (UiManager* hud = UiManager::Instance()) hud->HideTapToShoot();
  }
  // The participants still in play keep the child indices 0, 1, ... in seating order.
  node().SetAsLastSibling();
  Show(BloodFx);
  if (RagdollController* ragdoll = Ragdoll.get()) {
    // The ragdoll has to be switched on first, because the impulse of HeadShot() has no effect on
    // a head that is still kinematic.
    ragdoll->EnableRagdoll();
    ragdoll->HeadShot(-node().forward() * k_HeadShotForce);
  }
  // Read before IsDead is set: a repeated hit pushes the ragdoll again but writes no second "dead"
  // trace.
  const bool firstDeath = !IsDead;
  IsDead = true;
  if (firstDeath && engine::Trace::Enabled()) engine::Trace::Write("dead", {{"seat", m_SeatIndex}});
}

// ---- opponent ----

void PlayerController::AiGrabGun() {
  Trigger("GrabGun");
}

void PlayerController::AiAddBullet() {
  CylenderRotator* cylinder = GunCylender.get();
  if (cylinder) cylinder->AddBullet();
  IsRollingGun = true;
  if (cylinder) cylinder->RotateCylinder();
  IsRollingGun = false;
}

engine::Routine PlayerController::IEAiCoroutine() {
  world().log().Info("IEAiCoroutine=> Ai Coroutine Start");
  AiGrabGun();
  co_await engine::WaitForSeconds(world().random().Range(1.0f, 2.5f));
  AiAddBullet();
  // The manager is looked up anew at each test, so a missing one simply reads as a duel not yet
  // started.
  co_await engine::WaitUntil([] {
    GameManager* game = GameManager::Instance();
    return game && game->IsDuelStarted;
  });
  co_await engine::WaitForSeconds(world().random().Range(2.0f, 2.5f));
  ShootRandom();
  // The routine calls ShootRandom() directly instead of Shooting(), so it has to make the
  // end-of-round check itself.
  if (GameManager* game = GameManager::Instance(); game && game->CheckIfAllPlayerShot())
    game->CheckIfGameEnded();
  world().log().Info("IEAiCoroutine=> Ai Coroutine End");
}
