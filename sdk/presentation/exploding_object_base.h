#pragma once
// An object that swaps its intact model for a prepared broken one and blows the pieces apart.
// The broken model ("Exploded Model") holds one rigid body per direct child; preparation
// (SetRefs, an editor step) records each piece's body and local position, so every explosion
// starts from the same arrangement.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"

namespace TessalySDKSlim {

class ExplodingObjectBase : public engine::Component {
 public:
  /// The intact model (deep child "Model").
  engine::Ref<engine::SceneObject> Model;
  /// The broken model (deep child "Exploded Model"); its direct children are the pieces.
  engine::Ref<engine::SceneObject> ExplodedModel;
  /// The pieces' bodies and their local positions at preparation, in child order.
  std::vector<engine::Ref<engine::Rigidbody>> ExplodedModelPieces;
  std::vector<engine::Vec3> ExplodedModelPiecesPos;
  /// (minimum, maximum) of the explosion force.
  engine::Vec2 ExplosionForceRange;
  /// (minimum, maximum) of the upward modifier.
  engine::Vec2 ExplosionUpModifierRange;
  /// Bound of the sideways impulse.
  float HorizontalForce = 0;
  /// Bound of each torque component.
  float Torque = 0;
  float ExplosionRadius = 0;
  /// Not played by this component.
  engine::AudioClipPtr ExplosionSound;

  void OnStart() override {}
  /// Finds both models by deep search, then records the pieces (each made kinematic, a body
  /// added where a piece has none).
  virtual void SetRefs();
  /// With both models set: the intact model shown, the broken one hidden; unprepared lists
  /// are built as SetRefs builds them, reported as "<name>You should prebake the explosion
  /// lists".
  void OnCreate() override;
  void OnEnable() override {}
  /// ResetObject().
  void OnDisable() override;
  /// Shows the broken model, puts every piece back where it was prepared, at rest, and blows
  /// it away from the world point with random impulses. Nothing without a broken model.
  virtual void Explode(engine::Vec3 ExplosionCenter);
  /// Shows the intact model, hides the broken one.
  virtual void ResetObject();
  /// ResetObject(). Not subscribed to any event here; a derived component may subscribe it.
  virtual void OnCoreLoop_Reset();

 private:
  void BuildPieceLists();

  engine::Ref<engine::Rigidbody> m_TempRigidbody;
};

}  // namespace TessalySDKSlim
