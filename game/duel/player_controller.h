#pragma once
// One seat of the duel: a character with a revolver. The human (IsAi false) loads through the
// HUD's barrel and shoots when the player presses; an opponent runs a timed routine that loads,
// waits for the duel and shoots by chance. A participant who is hit becomes a ragdoll pushed
// back by the shot and counts as dead for the rest of the level.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class Camera;
class SceneObject;
}  // namespace engine

class CylenderRotator;
class RagdollController;

class PlayerController : public engine::Component {
 public:
  /// The participant this one aims at in the current round.
  engine::Ref<PlayerController> TargetPlayer;
  /// The cylinder of this participant's gun.
  engine::Ref<CylenderRotator> GunCylender;
  /// The character's animations ("GrabGun", "AimHead", "Shoot", "EmptyShot").
  engine::Ref<engine::Animator> PlayerAnimation;
  /// Set when the human first grabs the gun.
  bool GameStarted = false;
  std::string SwipeDirection;
  /// The character's ragdoll switch.
  engine::Ref<RagdollController> Ragdoll;
  /// The computer plays this seat.
  bool IsAi = false;
  /// Muzzle effect shown when this participant's shot is live.
  engine::Ref<engine::SceneObject> BulletFx;
  /// Effect shown when this participant is hit.
  engine::Ref<engine::SceneObject> BloodFx;
  /// Name of the bullet template (kept for the scene; nothing fires it).
  std::string BulletTemplate;
  engine::Ref<engine::SceneObject> BulletSpawnPoint;
  engine::Ref<engine::Camera> MainCamera;
  /// True while an opponent adds its bullet.
  bool IsRollingGun = false;
  /// Set by the animation event PointedAtHead().
  bool IsPointingGun = false;
  /// True while the human loads.
  bool IsLoadingGun = false;
  /// Has pulled the trigger in this round.
  bool HasShot = false;
  /// Has been hit; stays set for the rest of the level.
  bool IsDead = false;
  /// Optional marker, hidden when this participant is hit.
  engine::Ref<engine::SceneObject> PointingArrow;

  /// The seat at the table (the child index at creation; later moves do not change it).
  int SeatIndex() const { return m_SeatIndex; }

  /// Writes itself into the game manager's PlayerList at its child index.
  void OnCreate() override;
  /// Subscribes ResetForNextRound to the level-started event.
  void OnEnable() override;
  /// Unsubscribes again.
  void OnDisable() override;

  /// Every round start: flags cleared, the opponent routine (re)started or the human's
  /// loading begun, then the target chosen.
  void ResetForNextRound();
  /// Aims at the next participant in play in seating order (the last one at the first).
  void SetTarget();
  /// The human grabs the gun and waits for a tap on the barrel.
  void StartLoadingGun();
  /// The barrel was loaded: countdown, cylinder closed, get-ready prompt.
  void EndLoadingGun();
  /// "AimHead" by name after `i_Sec` seconds.
  void InvokeAimHead(float i_Sec);
  /// Trigger "AimHead".
  void AimHead();
  /// The human's shot; ignored once shot or dead.
  void Shooting();
  /// A shot that hits by chance: the more bullets in this gun, the likelier.
  void ShootRandom();
  /// The skill shot: live when the barrel stops on a loaded spot.
  void ShootNotRandom();
  /// Trigger "EmptyShot"; HasShot.
  void EmptyShot();
  /// This participant is hit: moved last among its siblings, ragdoll pushed back, dead.
  void Shot();
  /// Trigger "GrabGun".
  void AiGrabGun();
  /// One more bullet in this gun, and the cylinder closed.
  void AiAddBullet();

 protected:
  void DeclareCallables(Callables& c) override;

 private:
  engine::Routine IEAiCoroutine();
  void Trigger(const char* name);

  float m_DummyDistance = 0;
  engine::Vec3 m_DummyDirection;
  engine::RoutineHandle m_AiRoutine;
  int m_SeatIndex = 0;
};
