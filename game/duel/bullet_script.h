#pragma once
// A fired bullet: pushed forward once, gone after 1 s or at its first contact.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody;
}

class BulletScript : public engine::Component {
 public:
  static constexpr float k_Impulse = 20.0f;
  static constexpr float k_LifeSeconds = 1.0f;

  engine::Ref<engine::Rigidbody> Body;

  /// The push along the object's forward axis; destruction in 1 s.
  void OnStart() override;
  /// Gone at once.
  void OnCollisionEnter(const engine::Collision&) override;
  /// Gone at once.
  void OnTriggerEnter(engine::Collider&) override;

 protected:
  void DeclareCallables(Callables& c) override;
};
