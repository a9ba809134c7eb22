#pragma once
// A trigger volume of the gun that tells the cylinder which bullet model is inside it.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

class CylenderRotator;

class CollisionDetector : public engine::Component {
 public:
  /// Tag of the bullet models.
  static constexpr const char* k_BulletTag = "Bullet";

  engine::Ref<engine::SceneObject> CurrentBullet;
  engine::Ref<CylenderRotator> Cylender;

  /// A bullet model entered: it becomes the current bullet here and on the cylinder.
  void OnTriggerEnter(engine::Collider& other) override;
  /// A bullet model left: no current bullet.
  void OnTriggerExit(engine::Collider& other) override;
};
