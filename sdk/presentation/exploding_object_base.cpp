/*
 * Swaps an intact model for its pieces and throws them with random impulses. Two lists matched by
 * index hold the pieces' bodies and prepared local positions; SetRefs fills them ahead of time,
 * and creation fills them only if they are empty. Explode relies on those lists to put the pieces
 * back, whereas a reset merely switches which model is visible.
 */
#include "sdk/presentation/exploding_object_base.h"

#include "engine/core/world.h"
#include "sdk/util/extension_methods.h"

namespace TessalySDKSlim {

void ExplodingObjectBase::BuildPieceLists() {
  // Cleared first, so preparing twice does not double the pieces, and a missing broken model
  // leaves both lists empty.
  ExplodedModelPieces.clear();
  ExplodedModelPiecesPos.clear();
  if (!ExplodedModel) return;
  std::vector<engine::Node*> pieces = ExplodedModel->node().children();
  for (engine::Node* piece : pieces) {
    engine::SceneObject& o = piece->sceneObject();
    engine::Rigidbody* body = o.GetComponent<engine::Rigidbody>();
    if (!body) body = &o.AddComponent<engine::Rigidbody>();
    m_TempRigidbody = body;
    ExplodedModelPieces.emplace_back(body);
    // Kinematic bodies are not moved by forces, so the pieces hold their arrangement until Explode
    // releases them.
    body->SetKinematic(true);
    ExplodedModelPiecesPos.push_back(piece->localPosition());
  }
}

void ExplodingObjectBase::SetRefs() {
  Model = ExtensionMethods::FindDeepChild<engine::SceneObject>(&node(), "Model");
  ExplodedModel = ExtensionMethods::FindDeepChild<engine::SceneObject>(&node(), "Exploded Model");
  BuildPieceLists();
}

void ExplodingObjectBase::OnCreate() {
  if (!Model || !ExplodedModel) return;
  Model->SetActive(true);
  ExplodedModel->SetActive(false);
  // Prepared lists are kept as they are. A broken model without children has empty lists too, so
  // it also reaches the error line.
  if (!ExplodedModelPieces.empty()) return;
  BuildPieceLists();
  world().log().Error(name() + "You should prebake the explosion lists");
}

void ExplodingObjectBase::OnDisable() {
  ResetObject();
}

void ExplodingObjectBase::ResetObject() {
  // Positions and velocities of thrown pieces stay as they are; the next Explode overwrites them.
  if (Model) Model->SetActive(true);
  if (ExplodedModel) ExplodedModel->SetActive(false);
}

void ExplodingObjectBase::OnCoreLoop_Reset() {
  ResetObject();
}

void ExplodingObjectBase::Explode(engine::Vec3 ExplosionCenter) {
  if (!ExplodedModel) return;
  if (Model) Model->SetActive(false);
  ExplodedModel->SetActive(true);
  engine::Random& random = world().random();
  for (std::size_t i = 0; i < ExplodedModelPieces.size(); ++i) {
    engine::Rigidbody* body = ExplodedModelPieces[i].get();
    // Skips a piece whose body is gone; the index still advances, so the other pieces keep their
    // own positions.
    if (!body) continue;
    m_TempRigidbody = body;
    engine::Node& piece = body->node();
    // Put back before the blast, because the explosion force depends on where the piece is
    // relative to the centre.
    if (i < ExplodedModelPiecesPos.size()) piece.SetLocalPosition(ExplodedModelPiecesPos[i]);
    piece.SetLocalRotation(engine::Quat::Identity());
    // Impulses add to existing motion, so leftover speed from an earlier explosion is cleared
    // first.
    body->SetVelocity(engine::Vec3::Zero());
    body->SetAngularVelocity(engine::Vec3::Zero());
    // Must come before the impulses, which a kinematic body would ignore.
    body->SetKinematic(false);

    // Drawn in this order, whatever order the engine evaluates arguments in.
    const float force = random.Range(ExplosionForceRange.x, ExplosionForceRange.y);
    const float upward = random.Range(ExplosionUpModifierRange.x, ExplosionUpModifierRange.y);
    body->AddExplosionForce(force, ExplosionCenter, ExplosionRadius, upward,
                            engine::ForceMode::Impulse);
    // The range is symmetric: a HorizontalForce of 3 gives an impulse between -3 and 3 along the
    // Right axis, and 0 gives none.
    const float sideways = random.Range(-HorizontalForce, HorizontalForce);
    body->AddForce(engine::Vec3::Right() * sideways, engine::ForceMode::Impulse);
    const float a = random.Range(-Torque, Torque);
    const float b = random.Range(-Torque, Torque);
    const float c = random.Range(-Torque, Torque);
    body->AddTorque(
        engine::Vec3::Right() * a + engine::Vec3::Up() * b + engine::Vec3::Forward() * c,
        engine::ForceMode::Impulse);
  }
}

}  // namespace TessalySDKSlim
