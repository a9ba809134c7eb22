#pragma once
// The HUD's barrel: a picture of the revolver's cylinder from behind with six spots (the
// children of Barell, spot k under the fixed pointer when the barrel's rotation about its
// forward axis is k × 60 degrees; a shown spot is loaded). The human loads by tapping any spot
// (the bullet goes into the lowest empty one), the barrel spins during the duel with a speed
// that keeps decreasing (it halts, then turns back ever faster), and in the skill-shot
// mechanics the spot under the pointer when the human shoots decides the shot.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

class CylenderRotator2D : public engine::Component {
 public:
  static constexpr int k_SpotCount = 6;

  /// The rotating barrel picture; its six children are the spots 0..5.
  engine::Ref<engine::SceneObject> Barell;
  /// The spot-selection layer shown while the human loads; its controls call "SelectedSpot".
  engine::Ref<engine::SceneObject> BarellSelectSpot;
  /// The fixed pointer, shown while the barrel spins.
  engine::Ref<engine::SceneObject> Pointer;
  /// The barrel is spinning.
  bool Rotate = false;
  /// Current spin speed in degrees per second (may become negative).
  float RotationSpeed = 0;
  /// Spot loaded last, plus one.
  int CurrentBulletIndex = 0;

  /// Registers itself as the game manager's Barell; speed := the configured start speed.
  void OnCreate() override;
  /// Spins while Rotate; the pointer shows exactly while it spins.
  void OnFixedUpdate() override;

  /// One physics step of spin, then the speed decays.
  void RotateBarell();
  /// Level load: stopped, every spot empty, rotation and speed back to the start.
  void ResetBarell();
  /// Round start: the selection layer opens, rotation and speed back to the start; loaded spots
  /// stay loaded.
  void LoadingGun();
  /// A spot control was tapped: the lowest empty spot is loaded and the human's loading ends.
  /// With every spot loaded the tap does nothing. `i_Index` is not used.
  void SelectedSpot(int i_Index);
  /// Stops the spin; true (and the spot emptied) when the spot under the pointer was loaded.
  bool StopBarell();

  /// The spot under the pointer for a barrel rotation of `degrees` about its forward axis:
  /// whole degrees, then sixths of the turn, each rounded with halves to the even neighbour.
  static int SpotAtAngle(float degrees);

 protected:
  void DeclareCallables(Callables& c) override;

 private:
  void SetPointerShown(bool shown);
};
