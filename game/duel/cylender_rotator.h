#pragma once
// The 3D cylinder of a participant's gun. In the duel it counts the bullets an opponent has
// added (the opponent's hit chance) and closes the gun; the gun's animation stops it. It also
// carries a physical spin with a camera zoom and the bullet effects, for scenes that start them.
// Its parent node is the cylinder's holder.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class Camera;
class Rigidbody;
class SceneObject;
}  // namespace engine

class Bullets;

class CylenderRotator : public engine::Component {
 public:
  /// The cylinder's physics body for the spin.
  engine::Ref<engine::Rigidbody> Body;
  /// Bullets added to this gun in this level.
  int CurrentBulletIndex = 0;
  /// The gun's animations ("Close").
  engine::Ref<engine::Animator> GunAnimation;
  engine::Ref<::Bullets> Bullets;
  /// Its children are the bullet models of the chambers.
  engine::Ref<engine::SceneObject> ChamberBullets;
  /// Reset the cylinder's own rotation when it stops.
  bool IsOnScreen = false;
  /// The bullet model inside the CollisionDetector's trigger volume.
  engine::Ref<engine::SceneObject> CurrentBullet;
  /// Camera zoomed by the spin routine and used for the pointer ray.
  engine::Ref<engine::Camera> MainCamera;
  /// Chamber bullets shown by LoadAtSpot.
  int NumOfLoadedBullets = 0;
  /// Where the holder moves before spinning.
  engine::Ref<engine::SceneObject> TargetPosition;
  /// The spin has been stopped.
  bool IsStopped = true;
  /// Torque factor of the spin; decays towards 0.
  float SpinForce = 0;
  /// Hidden when the cylinder stops.
  engine::Ref<engine::SceneObject> Pointer;
  /// Effect of an empty shot.
  engine::Ref<engine::SceneObject> FailFx;
  /// Effect of a live shot.
  engine::Ref<engine::SceneObject> ShootFx;

  /// Remembers the holder's local position.
  void OnStart() override;

  /// Trigger "Close" on the gun.
  void RotateCylinder();
  /// One more bullet.
  void AddBullet();
  /// Shows chamber bullet `i_Index` (nothing for an index outside the chambers).
  void LoadAtSpot(int i_Index);
  /// Rotation back to rest (when on screen), spin ended, pointer hidden.
  void StopRotation();
  /// Casts the pointer's ray from the camera (20 units); it only reports what it hit.
  void SelectSpot();
  /// Starts the spin routine: approach the target, spin until stopped, zoom out, put back.
  void MoveToTargetPosition();
  /// The holder back to its start position, unrotated.
  void ResetPlacement();
  /// The live shot's effect at the bullet in the trigger volume; that bullet hidden.
  void Shot();
  /// The empty shot's effect.
  void FailShot();

 protected:
  void DeclareCallables(Callables& c) override;

 private:
  engine::Routine SpinRoutine();
  engine::Node* Holder() const;

  engine::Vec3 m_HolderInitialPosition;
};
