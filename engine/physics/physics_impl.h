#pragma once
// Internal to the physics module: the Bullet objects behind the components, their
// bookkeeping and the conversions between our math types and Bullet's. Only the module's own
// sources include this header.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <array>
#include <cstdint>
#include <utility>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"

namespace engine {
class World;
class Rigidbody;
class Collider;
class Joint;
struct RaycastHit;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
/// The node's world pose (scale left out).
inline btTransform NodePose(const Node& n) {
  return btTransform(ToBt(n.rotation().Normalized()), ToBt(n.position()));
}

/// What a Bullet collision object stands for; stored as its user pointer.
struct Proxy {
  Rigidbody* body = nullptr;     // the body it moves with; nullptr: static
  Collider* collider = nullptr;  // a collider with an object of its own; nullptr: a body
  bool trigger = false;
  bool dynamic = false;  // moved by the solver
  bool empty = false;    // a body without colliders touches nothing
  int layer = 0;
};

struct BodyState {
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCollisionShape> shape;  // the compound (or an empty shape)
  std::vector<std::unique_ptr<btCollisionShape>> childShapes;
  std::vector<Collider*> childColliders;               // by compound child index; nullptr once gone
  btTransform comOffset = btTransform::getIdentity();  // node frame -> centre-of-mass frame
  Vec3 builtScale = Vec3::One();
  Proxy proxy;
  std::uint64_t signature = 0;  // node chain as last read or written
  Vec3 stepVelocity;            // velocity before the current step
  bool inWorld = false;
  bool shapeDirty = true;
  bool wasKinematic = false;
};

struct ColliderState {
  Rigidbody* attached = nullptr;
  std::unique_ptr<btCollisionShape> shape;         // own object's shape
  std::unique_ptr<btCollisionObject> object;       // static colliders and triggers
  btTransform local = btTransform::getIdentity();  // node frame -> shape frame
  Vec3 builtScale = Vec3::One();
  Proxy proxy;
  std::uint64_t signature = 0;
  bool dirty = true;
  // FindBody's last answer, good while neither the bodies nor the node's chain of parents
  // change.
  Rigidbody* foundBody = nullptr;
  std::uint64_t foundVersion = 0, foundChain = 0;
};

struct JointState {
  enum class Kind { Other, Cone, Hinge };
  Kind kind = Kind::Other;  // the joint's class, found once at registration
  // The body on the joint's own object, as found at bodiesVersion (found again once bodies
  // come or go).
  Rigidbody* body = nullptr;
  std::uint64_t bodyVersion = 0;
  std::unique_ptr<btTypedConstraint> constraint;
  Rigidbody* builtA = nullptr;
  Rigidbody* builtB = nullptr;
  bool framesKnown = false;
  btTransform frameInNodeA = btTransform::getIdentity();
  btTransform frameInNodeB = btTransform::getIdentity();  // world frame when tied to the world
  bool warned = false;
};

class PhysicsImpl;

/// Decides which pairs of collision objects the broadphase hands to the narrowphase.
struct PairFilter : btOverlapFilterCallback {
  const PhysicsImpl* impl = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

class PhysicsImpl {
 public:
  explicit PhysicsImpl(World& world);
  ~PhysicsImpl();

  void Register(Rigidbody& b);
  void Unregister(Rigidbody& b);
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(Joint& j);
  void Unregister(Joint& j);
  void MarkDirty() { dirty_ = true; }
  void ForgetObject(SceneObject& o);

  /// Rebuilds what changed in the set of bodies, colliders and joints.
  void Flush();
  /// Flush, then read the nodes of kinematic and moved bodies and colliders.
  void Sync();
  /// Brings one body up to date (structure and pose); its Bullet body or nullptr.
  btRigidBody* Ready(Rigidbody& b);
  void Step(float dt);

  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask, bool triggers,
               bool all, std::vector<RaycastHit>& out);
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, std::uint32_t mask,
                                       bool triggers);

  /// The nearest registered Rigidbody on the collider's object or above it.
  Rigidbody* FindBody(const Collider& c);
  /// The collider behind a Bullet object; `index` picks the child of a body's compound.
  static Collider* PartOf(const btCollisionObject* o, int index);
  /// Removes a joint's constraint; it is built again at the next flush.
  void DropJoint(Joint& j);
  bool LayersCollide(int a, int b) const;
  void IgnoreLayerCollision(int a, int b, bool ignore);
  void SetGravity(Vec3 g);
  Vec3 gravity() const { return gravity_; }
  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
  std::size_t bodyCount() const { return bodies_.size(); }
  World& world() { return world_; }

 private:
  struct PairKey {
    std::uint64_t a, b;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
  };
  struct Pair {
    Collider* a;
    Collider* b;
  };
  // The pairs in touch after a step, by key (sorted, so lookups are binary searches).
  using PairList = std::vector<std::pair<PairKey, Pair>>;
  struct Touch {
    PairKey key;
    Collider* a;
    Collider* b;
    bool trigger;
    bool was;  // a collision already in touch before the step: its contacts are not needed
    float minDistance;
    std::vector<ContactPoint> contacts;  // seen from a
    Vec3 impulse;                        // on a
  };
  enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  struct Event {
    Event(EventKind k, Collider* x, Collider* y) : kind(k), a(x), b(y), aLive(x), bLive(y) {}
    EventKind kind;
    Collider* a;
    Collider* b;
    Ref<Collider> aLive, bLive;  // none once destroyed
    Collision collision;         // seen from a
    bool gone = false;           // a side was destroyed before the step ended: not sent
  };
  // A step's events of one kind, reused from step to step: the first `count` are this step's,
  // and each keeps its contact list's storage.
  struct EventList {
    std::vector<Event> items;
    std::size_t count = 0;
    Event& Add(EventKind k, Collider* x, Collider* y);
  };

  void RebuildBody(Rigidbody& b);
  void ConfigureBody(Rigidbody& b, const btVector3& inertia);
  void RebuildStandalone(Collider& c);
  void DropStandalone(Collider& c);
  void DetachJoints(const Rigidbody& b);
  void TryBuildJoint(Joint& j);
  Rigidbody* JointBody(Joint& j);
  void ApplySleepDelays();
  void SyncBody(Rigidbody& b);
  void SyncCollider(Collider& c);
  void WriteBack();
  void CollectContacts();
  void Deliver(Event& e);
  void Send(Collider& self, Collider& other, EventKind kind, const Collision* collision);
  void DropPairs(const Collider& c);
  void RefreshProxy(btCollisionObject& o);
  void UpdateAabbsIfStale();

  World& world_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  PairFilter filter_;
  std::unique_ptr<btRigidBody> worldAnchor_;

  std::vector<Rigidbody*> bodies_;  // registration order
  struct WriteEntry {
    int depth;
    std::size_t seq;
    Rigidbody* body;
  };
  std::vector<WriteEntry> writeOrder_;  // WriteBack's, kept for its storage
  std::vector<Collider*> colliders_;
  std::vector<Joint*> joints_;
  bool dirty_ = false;
  bool aabbsStale_ = true;
  std::uint64_t bodiesVersion_ = 1;  // changes whenever a body registers or leaves
  std::uint64_t nextColliderId_ = 1;
  Vec3 gravity_{0, -9.81f, 0};
  std::array<std::uint32_t, 32> layerMatrix_;  // bit b of row a: layers a and b collide
  PairList triggers_, collisions_;
  // Kept from step to step so that a step's contacts allocate nothing once warm.
  std::vector<Touch> touches_;
  PairList nowTriggers_, nowCollisions_;
  EventList enters_, stays_, exits_, hits_;
  Collision mirrored_, seen_;              // what Deliver and Send hand on, reused
  std::vector<Ref<Component>> receivers_;  // Send's, reused
  // Static objects moved by game code, awake for one step so that they meet sleeping bodies.
  std::vector<btCollisionObject*> wokenStatics_;
};

/// Hash of the nodes from `n` up to (not including) `stop` and of their change stamps: it
/// changes whenever one of them moves or the chain is re-parented.
std::uint64_t ChainHash(const Node* n, const Node* stop = nullptr);

}  // namespace engine::physics_detail
