#pragma once
// Receives the animation events of a character's and its gun's clips (called by name) and
// passes them on: the gun opens for a reload, the cylinder stops and the character aims when
// the gun is ready.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

class CylenderRotator;
class PlayerController;

class TriggeredByAnimation : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> HeldGun;
  engine::Ref<engine::SceneObject> TableGun;
  /// The gun's animations ("Open").
  engine::Ref<engine::Animator> GunAnimation;
  /// The character's animations ("AimHead").
  engine::Ref<engine::Animator> PlayerAnimation;
  engine::Ref<CylenderRotator> Cylender;
  engine::Ref<PlayerController> Player;

  /// Nothing.
  void GrabGunStart() {}
  /// Nothing.
  void GrabGunEnd() {}
  /// Trigger "Open" on the gun.
  void StartReload();
  /// The cylinder stops; the character aims at its head.
  void GunReady();
  /// The participant now points the gun at its head.
  void PointedAtHead();
  /// The gun's closing clip ended: GunReady().
  void GunClosed();

 protected:
  void DeclareCallables(Callables& c) override;
};
