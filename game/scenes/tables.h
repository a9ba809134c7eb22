#pragma once
// The duel's table templates ("DuelTable2", "DuelTable3", "DuelTable4": two, three and four
// seats) and the character of one seat. Each table's first children are its participants in
// seating order, the human first; after them come the table itself and its props.
//
// A participant is a ragdoll of capsules (kinematic while animated) with a revolver in its right
// hand: the gun has its own animator, a cylinder that counts the bullets, a row of bullets on
// the table, a muzzle effect, and the character a blood effect, a random hat and outfit and a
// list of nicknames.
#include <string_view>

#include "engine/core/ref.h"

namespace engine {
class Camera;
class Node;
class SceneObject;
class World;
}  // namespace engine

namespace content {

/// Radius of the circle the participants stand on, around the table's centre.
inline constexpr float kSeatRadius = 1.25f;
/// Height of the table top.
inline constexpr float kTableHeight = 0.95f;

/// Builds one participant under `table` at its seat (0 = the human) of a table of `seats`;
/// its gun's cylinder faces `camera` (the main camera, found once for the whole table).
engine::SceneObject& BuildParticipant(engine::Node& table, int seat, int seats,
                                      const engine::Ref<engine::Camera>& camera);

/// Registers the three table templates and the fired-bullet template ("Bullet").
void RegisterTables(engine::World& world);

}  // namespace content
