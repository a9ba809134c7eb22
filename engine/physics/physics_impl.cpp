#include "engine/physics/physics_impl.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace engine::physics_detail {

namespace {

// A contact begins when the surfaces touch and ends once they are this far apart: resting
// contacts hover around zero distance and must not flicker in and out.
constexpr float kEnterDistance = 0.0f;
constexpr float kStayDistance = 0.01f;
constexpr float kFriction = 0.6f;
// A touch of rolling resistance: without it Bullet's contacts make a resting capsule or
// cylinder roll faster and faster by itself.
constexpr float kRollingFriction = 0.002f;
constexpr std::size_t kMaxContactsPerPair = 8;
constexpr std::size_t kTouchesKept = 64;

std::uint32_t LayerBit(int layer) {
  return 1u << std::clamp(layer, 0, 31);
}

Vec3 Abs(Vec3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

/// Builds the Bullet shape of a collider at the given scale; `volume` receives its volume and
/// `turn` the rotation from the shape's own frame to the collider's.
std::unique_ptr<btCollisionShape> MakeShape(const Collider::ShapeInfo& info, Vec3 scale,
                                            float& volume, btQuaternion& turn) {
  turn = btQuaternion::getIdentity();
  constexpr float kMin = 1e-4f;
  Vec3 s = Abs(scale);
  switch (info.kind) {
    case Collider::ShapeInfo::Kind::Box: {
      Vec3 half = Scale(Abs(info.size), s) * 0.5f;
      half = {std::max(half.x, kMin), std::max(half.y, kMin), std::max(half.z, kMin)};
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet rounds box corners by the margin; keep it well inside thin boxes.
      box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
      volume = 8.0f * half.x * half.y * half.z;
      return box;
    }
    case Collider::ShapeInfo::Kind::Sphere: {
      float r = std::max(std::fabs(info.radius) * std::max({s.x, s.y, s.z}), kMin);
      volume = 4.0f / 3.0f * kPi * r * r * r;
      return std::make_unique<btSphereShape>(r);
    }
    case Collider::ShapeInfo::Kind::Capsule: {
      int axis = std::clamp(info.axis, 0, 2);
      float sa = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
      float across =
          axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
      float r = std::max(std::fabs(info.radius) * across, kMin);
      float cylinder = std::fabs(info.height) * sa - 2.0f * r;
      if (cylinder < kMin) {
        volume = 4.0f / 3.0f * kPi * r * r * r;
        return std::make_unique<btSphereShape>(r);
      }
      volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
      // Always Bullet's Y capsule, turned onto the wanted axis: its X and Z capsules gain
      // spin by themselves when resting inside a compound.
      if (axis == 0) turn = btQuaternion(btVector3(0, 0, 1), -SIMD_HALF_PI);
      if (axis == 2) turn = btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
  }
  volume = 0;
  return std::make_unique<btSphereShape>(kMin);
}

btTransform Offset(Vec3 v) {
  return btTransform(btQuaternion::getIdentity(), ToBt(v));
}

int Depth(const Node& n) {
  int d = 0;
  for (const Node* p = n.parent(); p; p = p->parent()) ++d;
  return d;
}

bool Sane(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

std::uint64_t ChainHash(const Node* n, const Node* stop) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  auto mix = [&h](std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdull;
  };
  for (; n && n != stop; n = n->parent()) {
    mix(reinterpret_cast<std::uintptr_t>(n));
    mix(n->changeStamp());
  }
  return h;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
  auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
  auto* pa = oa ? static_cast<const Proxy*>(oa->getUserPointer()) : nullptr;
  auto* pb = ob ? static_cast<const Proxy*>(ob->getUserPointer()) : nullptr;
  if (!pa || !pb || pa->empty || pb->empty) return false;
  // Two static colliders never meet; the parts of one body never meet each other.
  if (!pa->body && !pb->body) return false;
  if (pa->body && pa->body == pb->body) return false;
  // Without a dynamic side only overlaps with a trigger matter.
  if (!pa->dynamic && !pb->dynamic && !pa->trigger && !pb->trigger) return false;
  return impl->LayersCollide(pa->layer, pb->layer);
}

// ---- construction ----

PhysicsImpl::PhysicsImpl(World& world) : world_(world) {
  // Bullet's pools start at 4,096 contact manifolds and as many pair algorithms, zeroed: most
  // of what making a world costs. A scene here keeps far fewer pairs in touch (a few seated
  // and fallen ragdolls on a table), and one that needs more takes them from the heap.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 512;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                        solver_.get(), config_.get());
  dynamics_->setGravity(ToBt(gravity_));
  // Only what is awake moves: a sleeping body's or a static object's box is brought up to date
  // when it is moved (SyncBody wakes a body it moves; SyncCollider updates a static object).
  dynamics_->setForceUpdateAllAabbs(false);
  // Room for the pairs in touch that a table of seated and fallen characters has at once, so
  // that the first fall in a running game does not grow the list in its frame.
  touches_.resize(kTouchesKept);
  for (Touch& t : touches_) t.contacts.reserve(kMaxContactsPerPair);
  filter_.impl = this;
  dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
  // A joint tied to the world hangs on this body; Bullet's shared fixed body is a process-wide
  // static that every world would write to.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, nullptr);
  worldAnchor_ = std::make_unique<btRigidBody>(info);
  layerMatrix_.fill(0xFFFFFFFFu);
}

PhysicsImpl::~PhysicsImpl() {
  for (Joint* j : std::vector<Joint*>(joints_)) Unregister(*j);
  for (Collider* c : std::vector<Collider*>(colliders_)) Unregister(*c);
  for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) Unregister(*b);
  dynamics_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
}

// ---- registration ----

void PhysicsImpl::Register(Rigidbody& b) {
  if (b.physics_) return;
  b.physics_ = this;
  b.state_ = std::make_unique<BodyState>();
  b.state_->proxy.body = &b;
  bodies_.push_back(&b);
  ++bodiesVersion_;
  dirty_ = true;
}

void PhysicsImpl::Unregister(Rigidbody& b) {
  if (b.physics_ != this) return;
  DetachJoints(b);
  BodyState& st = *b.state_;
  if (st.inWorld) dynamics_->removeRigidBody(st.rb.get());
  st.inWorld = false;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
  for (Collider* c : colliders_) {
    ColliderState& cs = *c->state_;
    if (cs.attached != &b) continue;
    cs.attached = nullptr;
    cs.proxy.body = nullptr;
    cs.dirty = true;
  }
  b.state_.reset();
  b.physics_ = nullptr;
  ++bodiesVersion_;
  dirty_ = true;
}

void PhysicsImpl::Register(Collider& c) {
  if (c.physics_) return;
  c.physics_ = this;
  if (c.id_ == 0) c.id_ = nextColliderId_++;
  c.state_ = std::make_unique<ColliderState>();
  colliders_.push_back(&c);
  dirty_ = true;
}

void PhysicsImpl::Unregister(Collider& c) {
  if (c.physics_ != this) return;
  DropPairs(c);
  DropStandalone(c);
  for (Rigidbody* b : bodies_) {
    BodyState& st = *b->state_;
    for (Collider*& child : st.childColliders) {
      if (child != &c) continue;
      child = nullptr;
      st.shapeDirty = true;
    }
  }
  if (Rigidbody* a = c.state_->attached) a->state_->shapeDirty = true;
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  c.state_.reset();
  c.physics_ = nullptr;
  dirty_ = true;
}

void PhysicsImpl::Register(Joint& j) {
  if (j.physics_) return;
  j.physics_ = this;
  j.state_ = std::make_unique<JointState>();
  if (dynamic_cast<ConeTwistJoint*>(&j)) j.state_->kind = JointState::Kind::Cone;
  if (dynamic_cast<HingeJoint*>(&j)) j.state_->kind = JointState::Kind::Hinge;
  joints_.push_back(&j);
  dirty_ = true;
}

void PhysicsImpl::Unregister(Joint& j) {
  if (j.physics_ != this) return;
  DropJoint(j);
  joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
  j.state_.reset();
  j.physics_ = nullptr;
}

void PhysicsImpl::ForgetObject(SceneObject& o) {
  // The object's hooks have unregistered its components already; this catches any that
  // were left behind so nothing in Bullet outlives its node. Only an object with a physics
  // component of its own can have left one (a level's tear-down frees thousands without).
  bool physical = false;
  for (const auto& c : o.components())
    physical = physical || detail::CastComponent<Joint>(c.get()) ||
               detail::CastComponent<Collider>(c.get()) ||
               detail::CastComponent<Rigidbody>(c.get());
  if (!physical) return;
  for (Joint* j : std::vector<Joint*>(joints_))
    if (&j->sceneObject() == &o) Unregister(*j);
  for (Collider* c : std::vector<Collider*>(colliders_))
    if (&c->sceneObject() == &o) Unregister(*c);
  for (Rigidbody* b : std::vector<Rigidbody*>(bodies_))
    if (&b->sceneObject() == &o) Unregister(*b);
}

// ---- structure ----

Rigidbody* PhysicsImpl::FindBody(const Collider& c) {
  ColliderState& st = *c.state_;
  std::uint64_t chain = 0x9E3779B97F4A7C15ull;
  for (const Node* n = &c.node(); n; n = n->parent())
    chain = (chain ^ reinterpret_cast<std::uintptr_t>(n)) * 0xff51afd7ed558ccdull;
  if (st.foundVersion == bodiesVersion_ && st.foundChain == chain) return st.foundBody;
  st.foundBody = nullptr;
  for (const Node* n = &c.node(); n && !st.foundBody; n = n->parent())
    for (auto& comp : n->sceneObject().components())
      if (auto* b = detail::CastComponent<Rigidbody>(comp.get()); b && b->physics_ == this) {
        st.foundBody = b;
        break;
      }
  st.foundVersion = bodiesVersion_;
  st.foundChain = chain;
  return st.foundBody;
}

void PhysicsImpl::Flush() {
  if (!dirty_) return;
  dirty_ = false;
  for (Collider* c : colliders_) {
    ColliderState& st = *c->state_;
    Rigidbody* want = FindBody(*c);
    if (want == st.attached && !st.dirty) continue;
    if (st.attached) st.attached->state_->shapeDirty = true;
    if (want) want->state_->shapeDirty = true;
    st.attached = want;
    st.dirty = false;
    RebuildStandalone(*c);
  }
  for (Rigidbody* b : bodies_)
    if (b->state_->shapeDirty) RebuildBody(*b);
  for (Joint* j : joints_)
    if (!j->state_->constraint) TryBuildJoint(*j);
  aabbsStale_ = true;
}

void PhysicsImpl::DropStandalone(Collider& c) {
  ColliderState& st = *c.state_;
  if (st.object) {
    dynamics_->removeCollisionObject(st.object.get());
    std::erase(wokenStatics_, st.object.get());
  }
  st.object.reset();
  st.shape.reset();
}

void PhysicsImpl::RebuildStandalone(Collider& c) {
  DropStandalone(c);
  ColliderState& st = *c.state_;
  // A solid collider of a body is part of the body's compound; everything else has its own
  // collision object: static colliders, and triggers (so they never push).
  if (st.attached && !c.isTrigger()) return;
  Vec3 scale = c.node().lossyScale();
  float volume = 0;
  btQuaternion turn;
  st.shape = MakeShape(c.shapeInfo(), scale, volume, turn);
  st.builtScale = scale;
  st.local = btTransform(turn, ToBt(Scale(c.center(), scale)));
  st.proxy = Proxy{st.attached, &c, c.isTrigger(), false, false, c.sceneObject().layer};
  st.object = std::make_unique<btCollisionObject>();
  st.object->setCollisionShape(st.shape.get());
  st.object->setUserPointer(&st.proxy);
  int flags =
      st.attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  st.object->setCollisionFlags(flags);
  // A static object sleeps like Bullet's static bodies, so that pairs of it and a sleeping
  // body are not looked at again every step; a kinematic one is always awake.
  st.object->forceActivationState(st.attached ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  st.object->setFriction(kFriction);
  btTransform pose = NodePose(c.node()) * st.local;
  st.object->setWorldTransform(pose);
  st.object->setInterpolationWorldTransform(pose);
  st.signature = ChainHash(&c.node());
  dynamics_->addCollisionObject(st.object.get());
}

void PhysicsImpl::RebuildBody(Rigidbody& b) {
  BodyState& st = *b.state_;
  DetachJoints(b);
  if (st.inWorld) dynamics_->removeRigidBody(st.rb.get());
  st.inWorld = false;

  struct Child {
    Collider* collider;
    std::unique_ptr<btCollisionShape> shape;
    btTransform local;
    float volume;
  };
  std::vector<Child> kids;
  const btTransform nodePose = NodePose(b.node());
  for (Collider* c : colliders_) {
    if (c->state_->attached != &b || c->isTrigger()) continue;
    Vec3 scale = c->node().lossyScale();
    Child k{c, nullptr, btTransform::getIdentity(), 0};
    btQuaternion turn;
    k.shape = MakeShape(c->shapeInfo(), scale, k.volume, turn);
    btTransform centre(turn, ToBt(Scale(c->center(), scale)));
    k.local = &c->node() == &b.node() ? centre : nodePose.inverse() * NodePose(c->node()) * centre;
    c->state_->signature = ChainHash(&c->node(), &b.node());
    c->state_->builtScale = scale;
    kids.push_back(std::move(k));
  }

  // The body's frame is the compound's centre of mass and principal axes; the mass spreads
  // over the colliders by volume.
  btTransform principal = btTransform::getIdentity();
  btVector3 inertia(0, 0, 0);
  std::unique_ptr<btCollisionShape> shape;
  if (kids.empty()) {
    shape = std::make_unique<btEmptyShape>();
    inertia = btVector3(1, 1, 1) * (0.1f * b.mass_);
  } else if (kids.size() == 1) {
    // The body's frame is the shape's own: Bullet rolls a compound's round child wrongly
    // (it gains spin by itself) when the child is turned within the compound.
    principal = kids[0].local;
    kids[0].shape->calculateLocalInertia(b.mass_, inertia);
    auto compound = std::make_unique<btCompoundShape>(false, 1);
    compound->addChildShape(btTransform::getIdentity(), kids[0].shape.get());
    shape = std::move(compound);
  } else {
    float total = 0;
    for (auto& k : kids) total += std::max(k.volume, 1e-9f);
    btCompoundShape probe(false, static_cast<int>(kids.size()));
    std::vector<btScalar> masses;
    for (auto& k : kids) {
      probe.addChildShape(k.local, k.shape.get());
      masses.push_back(b.mass_ * std::max(k.volume, 1e-9f) / total);
    }
    probe.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(kids.size()));
    btTransform toBody = principal.inverse();
    for (auto& k : kids) compound->addChildShape(toBody * k.local, k.shape.get());
    shape = std::move(compound);
    float floor = 1e-6f * b.mass_;
    inertia = btVector3(std::max(inertia.x(), floor), std::max(inertia.y(), floor),
                        std::max(inertia.z(), floor));
  }

  bool created = false;
  if (!st.rb) {
    btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, shape.get(), inertia);
    st.rb = std::make_unique<btRigidBody>(info);
    st.rb->setUserPointer(&st.proxy);
    created = true;
  } else {
    st.rb->setCollisionShape(shape.get());
  }
  st.shape = std::move(shape);
  st.childShapes.clear();
  st.childColliders.clear();
  for (auto& k : kids) {
    st.childShapes.push_back(std::move(k.shape));
    st.childColliders.push_back(k.collider);
  }
  st.comOffset = principal;
  st.builtScale = b.node().lossyScale();
  st.proxy = Proxy{&b, nullptr, false, !b.kinematic_, kids.empty(), b.sceneObject().layer};
  ConfigureBody(b, inertia);

  // Both poses: a kinematic body's velocity comes from the difference, and a new or rebuilt
  // body has not moved yet.
  st.rb->setCenterOfMassTransform(nodePose * st.comOffset);
  st.rb->setInterpolationWorldTransform(nodePose * st.comOffset);
  // A body that starts, or stops being kinematic, starts at rest.
  if (created || b.kinematic_ || st.wasKinematic != b.kinematic_) {
    st.rb->setLinearVelocity(btVector3(0, 0, 0));
    st.rb->setAngularVelocity(btVector3(0, 0, 0));
  }
  st.rb->clearForces();
  st.wasKinematic = b.kinematic_;
  st.signature = ChainHash(&b.node());
  st.shapeDirty = false;
  // Left out of the world, the body is built all the same so that its joints find their
  // rest pose; it joins when it detects collisions again (and is rebuilt then).
  if (!b.detectCollisions_) return;
  dynamics_->addRigidBody(st.rb.get());
  if (!b.kinematic_ && !b.useGravity_) st.rb->setGravity(btVector3(0, 0, 0));
  if (b.kinematic_) {
    st.rb->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    st.rb->forceActivationState(ACTIVE_TAG);
    st.rb->setDeactivationTime(0);
  }
  st.inWorld = true;
}

void PhysicsImpl::ConfigureBody(Rigidbody& b, const btVector3& inertia) {
  btRigidBody& rb = *b.state_->rb;
  auto free = [&b](std::uint32_t bit) { return (b.constraints_ & bit) ? 0.0f : 1.0f; };
  rb.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                               free(RigidbodyConstraints::FreezePositionY),
                               free(RigidbodyConstraints::FreezePositionZ)));
  rb.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                free(RigidbodyConstraints::FreezeRotationY),
                                free(RigidbodyConstraints::FreezeRotationZ)));
  int flags = rb.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.kinematic_) {
    // Bullet marks a massless body static; a kinematic one must stay out of that set so
    // that its motion gives it a velocity that pushes what it touches.
    rb.setMassProps(0, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    rb.setMassProps(b.mass_, inertia);
  }
  rb.setCollisionFlags(flags);
  rb.updateInertiaTensor();
  rb.setDamping(0, 0);  // drag is applied by the step, with its own law
  rb.setSleepingThresholds(b.sleepLinear_, b.sleepAngular_);
  rb.setFriction(kFriction);
  rb.setRollingFriction(kRollingFriction);
  rb.setRestitution(0);
  int bodyFlags = rb.getFlags();
  if (b.useGravity_ && !b.kinematic_) {
    bodyFlags &= ~BT_DISABLE_WORLD_GRAVITY;
    rb.setGravity(ToBt(gravity_));
  } else {
    bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    rb.setGravity(btVector3(0, 0, 0));
  }
  rb.setFlags(bodyFlags);
}

// ---- joints ----

void PhysicsImpl::DropJoint(Joint& j) {
  JointState& st = *j.state_;
  if (st.constraint) dynamics_->removeConstraint(st.constraint.get());
  st.constraint.reset();
  st.builtA = st.builtB = nullptr;
}

void PhysicsImpl::DetachJoints(const Rigidbody& b) {
  for (Joint* j : joints_) {
    JointState& st = *j->state_;
    if (st.constraint && (st.builtA == &b || st.builtB == &b)) DropJoint(*j);
  }
}

Rigidbody* PhysicsImpl::JointBody(Joint& j) {
  JointState& st = *j.state_;
  if (st.bodyVersion != bodiesVersion_) {
    st.body = nullptr;
    for (auto& comp : j.sceneObject().components())
      if (auto* r = detail::CastComponent<Rigidbody>(comp.get()); r && r->physics_ == this) {
        st.body = r;
        break;
      }
    st.bodyVersion = bodiesVersion_;
  }
  return st.body;
}

void PhysicsImpl::TryBuildJoint(Joint& j) {
  JointState& st = *j.state_;
  Rigidbody* a = JointBody(j);
  if (!a) {
    if (!st.warned)
      world_.log().Warning("Joint on '" + j.name() +
                           "' has no enabled Rigidbody on its object; it does nothing.");
    st.warned = true;
    return;
  }
  Rigidbody* other = j.connected_.get();
  if (j.wantsConnected_ && (!other || other->physics_ != this)) return;  // waits for its body
  if (other == a) {
    if (!st.warned)
      world_.log().Warning("Joint on '" + j.name() + "' is connected to its own body.");
    st.warned = true;
    return;
  }
  BodyState& sa = *a->state_;
  // Built is enough for the rest pose; a body out of the world is built all the same.
  if (!sa.rb || sa.shapeDirty || (other && (!other->state_->rb || other->state_->shapeDirty)))
    return;

  auto* cone = st.kind == JointState::Kind::Cone ? static_cast<ConeTwistJoint*>(&j) : nullptr;
  auto* hinge = st.kind == JointState::Kind::Hinge ? static_cast<HingeJoint*>(&j) : nullptr;
  if (!st.framesKnown) {
    // The joint frame in world space: the twist (cone) runs along its X axis, the hinge turns
    // about its Z axis; the rest pose is the bodies' pose now.
    Vec3 main = a->node().TransformDirection(j.axis_).Normalized();
    if (main.SqrLength() < 0.5f) main = a->node().right();
    Vec3 hint = cone ? a->node().TransformDirection(cone->swingAxis()) : a->node().up();
    Vec3 second = hint - main * Dot(hint, main);
    if (second.SqrLength() < 1e-6f) {
      Vec3 alt = std::fabs(main.y) < 0.9f ? Vec3::Up() : Vec3::Right();
      second = alt - main * Dot(alt, main);
    }
    second = second.Normalized();
    Vec3 x, y, z;
    if (hinge) {
      z = main;
      x = second;
      y = Cross(z, x);
    } else {
      x = main;
      z = second;
      y = Cross(z, x);
    }
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btTransform frame(basis, ToBt(a->node().TransformPoint(j.anchor_)));
    st.frameInNodeA = NodePose(a->node()).inverse() * frame;
    st.frameInNodeB = other ? NodePose(other->node()).inverse() * frame : frame;
    st.framesKnown = true;
  }
  // A joint between two bodies that the solver does not move has nothing to do, nor one with
  // a body out of the world.
  if (a->kinematic_ && (!other || other->kinematic_)) return;
  if (!sa.inWorld || (other && !other->state_->inWorld)) return;

  btRigidBody& ra = *sa.rb;
  btRigidBody& rb = other ? *other->state_->rb : *worldAnchor_;
  btTransform fa = sa.comOffset.inverse() * st.frameInNodeA;
  btTransform fb = other ? other->state_->comOffset.inverse() * st.frameInNodeB : st.frameInNodeB;
  if (cone) {
    // A generic joint with three angular limits: Bullet's cone-twist constraint keeps limbs
    // that rest against their limits trembling for ever. Twist about X, swing 2 about Y
    // (the axis that must stay below 90 degrees), swing 1 about Z.
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(ra, rb, fa, fb, RO_XYZ);
    c->setLinearLowerLimit(btVector3(0, 0, 0));
    c->setLinearUpperLimit(btVector3(0, 0, 0));
    btVector3 limit(cone->twistLimit(), std::min(cone->swing2Limit(), 85.0f), cone->swing1Limit());
    c->setAngularLowerLimit(-limit * kDeg2Rad);
    c->setAngularUpperLimit(limit * kDeg2Rad);
    st.constraint = std::move(c);
  } else if (hinge) {
    auto c = std::make_unique<btHingeConstraint>(ra, rb, fa, fb);
    if (hinge->useLimits()) c->setLimit(hinge->minLimit() * kDeg2Rad, hinge->maxLimit() * kDeg2Rad);
    st.constraint = std::move(c);
  } else {
    return;
  }
  dynamics_->addConstraint(st.constraint.get(), !j.enableCollision_);
  st.builtA = a;
  st.builtB = other;
}

// ---- reading nodes ----

void PhysicsImpl::RefreshProxy(btCollisionObject& o) {
  if (o.getBroadphaseHandle()) dynamics_->refreshBroadphaseProxy(&o);
}

void PhysicsImpl::SyncBody(Rigidbody& b) {
  BodyState& st = *b.state_;
  if (!st.inWorld) return;
  btRigidBody& rb = *st.rb;
  int layer = b.sceneObject().layer;
  if (layer != st.proxy.layer) {
    st.proxy.layer = layer;
    RefreshProxy(rb);
  }
  std::uint64_t h = ChainHash(&b.node());
  if (h != st.signature) {
    st.signature = h;
    if (!(b.node().lossyScale() == st.builtScale)) {
      st.shapeDirty = true;
      dirty_ = true;
    }
    if (!b.kinematic_) {
      // Moved by game code: teleport, keeping the velocity.
      rb.setCenterOfMassTransform(NodePose(b.node()) * st.comOffset);
      rb.activate(true);
      aabbsStale_ = true;
    }
    if (b.kinematic_) {
      // The interpolation transform keeps the last step's pose, so the step derives the
      // kinematic body's velocity from its motion (none while the node stays put).
      rb.setWorldTransform(NodePose(b.node()) * st.comOffset);
      aabbsStale_ = true;
    }
  }
}

void PhysicsImpl::SyncCollider(Collider& c) {
  ColliderState& st = *c.state_;
  if (!st.object) {
    // Part of a body's compound: only a collider on a node below the body's can move within it.
    if (st.attached && &c.node() != &st.attached->node()) {
      std::uint64_t h = ChainHash(&c.node(), &st.attached->node());
      if (h != st.signature) {
        st.signature = h;
        st.attached->state_->shapeDirty = true;
        dirty_ = true;
      }
    }
    return;
  }
  int layer = c.sceneObject().layer;
  if (layer != st.proxy.layer) {
    st.proxy.layer = layer;
    RefreshProxy(*st.object);
  }
  std::uint64_t h = ChainHash(&c.node());
  if (h == st.signature) return;
  st.signature = h;
  if (FindBody(c) != st.attached || !(c.node().lossyScale() == st.builtScale)) {
    st.dirty = true;
    dirty_ = true;
    return;
  }
  btTransform pose = NodePose(c.node()) * st.local;
  st.object->setWorldTransform(pose);
  if (!st.attached) {
    st.object->setInterpolationWorldTransform(pose);
    dynamics_->updateSingleAabb(st.object.get());
    if (st.object->getActivationState() == ISLAND_SLEEPING) {
      st.object->setActivationState(ACTIVE_TAG);
      wokenStatics_.push_back(st.object.get());
    }
  }
  aabbsStale_ = true;
}

void PhysicsImpl::Sync() {
  Flush();
  for (Rigidbody* b : bodies_) SyncBody(*b);
  for (Collider* c : colliders_) SyncCollider(*c);
  Flush();  // re-parenting or rescaling found above
}

btRigidBody* PhysicsImpl::Ready(Rigidbody& b) {
  if (b.physics_ != this) return nullptr;
  Flush();
  if (!b.state_->inWorld) return nullptr;
  SyncBody(b);
  if (dirty_) Flush();
  return b.state_->inWorld ? b.state_->rb.get() : nullptr;
}

void PhysicsImpl::UpdateAabbsIfStale() {
  if (!aabbsStale_) return;
  dynamics_->updateAabbs();
  aabbsStale_ = false;
}

// ---- stepping ----

void PhysicsImpl::Step(float dt) {
  if (!(dt > 0)) return;
  Sync();
  for (Rigidbody* b : bodies_) {
    BodyState& st = *b->state_;
    if (!st.inWorld) continue;
    btRigidBody& rb = *st.rb;
    if (b->kinematic_ || !rb.isActive()) {
      st.stepVelocity = b->kinematic_ ? FromBt(rb.getLinearVelocity()) : Vec3{};
      continue;
    }
    btVector3 v = rb.getLinearVelocity();
    btVector3 w = rb.getAngularVelocity();
    if (b->drag_ > 0) v /= 1.0f + b->drag_ * dt;
    if (b->angularDrag_ > 0) w /= 1.0f + b->angularDrag_ * dt;
    float wl = w.length();
    if (wl > b->maxAngularVelocity_ && wl > 0) w *= b->maxAngularVelocity_ / wl;
    rb.setLinearVelocity(v);
    rb.setAngularVelocity(w);
    st.stepVelocity = FromBt(v);
  }
  // One internal step of exactly dt: the world calls this once per fixed step.
  dynamics_->stepSimulation(dt, 0, dt);
  for (btCollisionObject* o : wokenStatics_) o->setActivationState(ISLAND_SLEEPING);
  wokenStatics_.clear();
  ApplySleepDelays();
  for (Rigidbody* b : bodies_) {
    BodyState& st = *b->state_;
    if (!st.inWorld || b->kinematic_) continue;
    btVector3 w = st.rb->getAngularVelocity();
    float wl = w.length();
    if (wl > b->maxAngularVelocity_ && wl > 0)
      st.rb->setAngularVelocity(w * (b->maxAngularVelocity_ / wl));
  }
  aabbsStale_ = true;
  WriteBack();
  CollectContacts();
}

void PhysicsImpl::ApplySleepDelays() {
  // Bullet's own delay (gDeactivationTime, 2 s) is one for the whole process; a body with a
  // shorter one is marked ready to sleep once it has been slow for that long, which is what
  // Bullet does at its own delay. Its group falls asleep in the next step if every body in it
  // is ready, and Bullet clears the mark as soon as the body speeds up again.
  for (Rigidbody* b : bodies_) {
    BodyState& st = *b->state_;
    if (!st.inWorld || b->kinematic_ || b->sleepDelay_ >= gDeactivationTime) continue;
    btRigidBody& rb = *st.rb;
    if (rb.getActivationState() == ACTIVE_TAG && rb.getDeactivationTime() > b->sleepDelay_)
      rb.setActivationState(WANTS_DEACTIVATION);
  }
}

void PhysicsImpl::WriteBack() {
  // Parents first: a child's world pose is written relative to its parent's new one. Ties
  // keep the registration order (a plain sort on both, as a stable sort would allocate).
  std::vector<WriteEntry>& order = writeOrder_;
  order.clear();
  for (Rigidbody* b : bodies_) {
    BodyState& st = *b->state_;
    if (st.inWorld && !b->kinematic_ && st.rb->isActive())
      order.push_back({Depth(b->node()), order.size(), b});
  }
  std::sort(order.begin(), order.end(), [](const WriteEntry& x, const WriteEntry& y) {
    return x.depth != y.depth ? x.depth < y.depth : x.seq < y.seq;
  });
  for (const WriteEntry& e : order) {
    BodyState& st = *e.body->state_;
    btTransform t = st.rb->getWorldTransform() * st.comOffset.inverse();
    e.body->node().SetPosition(FromBt(t.getOrigin()));
    e.body->node().SetRotation(FromBt(t.getRotation()).Normalized());
  }
  for (const WriteEntry& e : order) e.body->state_->signature = ChainHash(&e.body->node());
}

// ---- contacts ----

void PhysicsImpl::DropPairs(const Collider& c) {
  for (PairList* list : {&triggers_, &collisions_})
    std::erase_if(*list, [&c](const auto& e) { return e.second.a == &c || e.second.b == &c; });
}

namespace {

template <class List, class Key>
bool Holds(const List& list, const Key& key) {
  auto it = std::lower_bound(list.begin(), list.end(), key,
                             [](const auto& e, const Key& k) { return e.first < k; });
  return it != list.end() && it->first == key;
}

}  // namespace

Collider* PhysicsImpl::PartOf(const btCollisionObject* o, int index) {
  auto* p = o ? static_cast<const Proxy*>(o->getUserPointer()) : nullptr;
  if (!p) return nullptr;
  if (p->collider) return p->collider;
  if (!p->body || !p->body->state_) return nullptr;
  const auto& kids = p->body->state_->childColliders;
  if (index >= 0 && static_cast<std::size_t>(index) < kids.size())
    return kids[static_cast<std::size_t>(index)];
  return kids.size() == 1 ? kids[0] : nullptr;
}

void PhysicsImpl::CollectContacts() {
  // A pair's points come together (one manifold, or a few for a compound), so the touch of
  // the point before is tried first.
  std::size_t used = 0;
  auto find = [this, &used](const PairKey& key) -> Touch* {
    for (std::size_t i = used; i-- > 0;)
      if (touches_[i].key == key) return &touches_[i];
    return nullptr;
  };
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      float d = p.getDistance();
      if (d > kStayDistance) continue;
      Collider* ca = PartOf(m->getBody0(), p.m_index0);
      Collider* cb = PartOf(m->getBody1(), p.m_index1);
      if (!ca || !cb || ca == cb) continue;
      bool swap = cb->id_ < ca->id_;
      PairKey key = swap ? PairKey{cb->id_, ca->id_} : PairKey{ca->id_, cb->id_};
      Touch* t = find(key);
      if (!t) {
        if (used == touches_.size()) touches_.emplace_back().contacts.reserve(kMaxContactsPerPair);
        t = &touches_[used++];
        t->key = key;
        t->a = swap ? cb : ca;
        t->b = swap ? ca : cb;
        t->trigger = ca->isTrigger() || cb->isTrigger();
        t->was = !t->trigger && Holds(collisions_, key);
        t->minDistance = d;
        t->contacts.clear();
        t->impulse = Vec3{};
      }
      t->minDistance = std::min(t->minDistance, d);
      if (t->trigger || t->was) continue;
      // Bullet's normal points from body 1 to body 0; seen from `a` it points towards a.
      btVector3 n = swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
      if (t->contacts.size() < kMaxContactsPerPair)
        t->contacts.push_back(ContactPoint{
            FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), FromBt(n), d});
      t->impulse += FromBt(n * p.getAppliedImpulse());
    }
  }
  // In the order of the pairs' keys, as every step before.
  std::sort(touches_.begin(), touches_.begin() + static_cast<std::ptrdiff_t>(used),
            [](const Touch& x, const Touch& y) { return x.key < y.key; });

  auto velocityOf = [](const Collider* c) {
    Rigidbody* b = c->state_->attached;
    return b && b->state_ ? b->state_->stepVelocity : Vec3{};
  };
  nowTriggers_.clear();
  nowCollisions_.clear();
  for (EventList* list : {&enters_, &stays_, &exits_, &hits_}) list->count = 0;
  for (std::size_t i = 0; i < used; ++i) {
    Touch& t = touches_[i];
    const bool was = t.trigger ? Holds(triggers_, t.key) : t.was;
    if (t.minDistance > (was ? kStayDistance : kEnterDistance)) continue;
    (t.trigger ? nowTriggers_ : nowCollisions_).emplace_back(t.key, Pair{t.a, t.b});
    if (t.trigger) {
      (was ? stays_ : enters_)
          .Add(was ? EventKind::TriggerStay : EventKind::TriggerEnter, t.a, t.b);
    } else if (!was) {
      Event& e = hits_.Add(EventKind::CollisionEnter, t.a, t.b);
      e.collision.contacts.assign(t.contacts.begin(), t.contacts.end());
      e.collision.impulse = t.impulse;
      e.collision.relativeVelocity = velocityOf(t.b) - velocityOf(t.a);
    }
  }
  for (auto& [key, p] : triggers_)
    if (!Holds(nowTriggers_, key)) exits_.Add(EventKind::TriggerExit, p.a, p.b);
  // An event is not worth sending when either side was destroyed before the step ended.
  for (EventList* list : {&enters_, &stays_, &exits_, &hits_})
    for (std::size_t i = 0; i < list->count; ++i) {
      Event& e = list->items[i];
      e.gone =
          !e.aLive || !e.bLive || !e.a->sceneObject().IsAlive() || !e.b->sceneObject().IsAlive();
    }
  triggers_.swap(nowTriggers_);
  collisions_.swap(nowCollisions_);

  // Callbacks may enable, disable or destroy anything; each event checks its colliders again.
  for (EventList* list : {&enters_, &stays_, &exits_, &hits_})
    for (std::size_t i = 0; i < list->count; ++i)
      if (!list->items[i].gone) Deliver(list->items[i]);
}

PhysicsImpl::Event& PhysicsImpl::EventList::Add(EventKind k, Collider* x, Collider* y) {
  if (count == items.size()) {
    items.emplace_back(k, x, y).collision.contacts.reserve(kMaxContactsPerPair);
    return items[count++];
  }
  Event& e = items[count++];
  e.kind = k;
  e.a = x;
  e.b = y;
  e.aLive = Ref<Collider>(x);
  e.bLive = Ref<Collider>(y);
  e.collision.contacts.clear();
  e.collision.impulse = Vec3{};
  e.collision.relativeVelocity = Vec3{};
  e.gone = false;
  return e;
}

void PhysicsImpl::Deliver(Event& e) {
  // Both sides hear of a contact that happened, even when the first one destroys itself or
  // the other in its callback (destruction is deferred, so both stay valid this frame); a
  // side that is already destroyed hears nothing.
  Collider& a = *e.a;
  Collider& b = *e.b;
  if (e.kind != EventKind::CollisionEnter) {
    if (e.aLive) Send(a, b, e.kind, nullptr);
    if (e.bLive) Send(b, a, e.kind, nullptr);
    return;
  }
  if (e.aLive) Send(a, b, e.kind, &e.collision);
  if (!e.bLive) return;
  Collision& mirrored = mirrored_;
  mirrored.contacts.assign(e.collision.contacts.begin(), e.collision.contacts.end());
  for (auto& cp : mirrored.contacts) cp.normal = -cp.normal;
  mirrored.impulse = -e.collision.impulse;
  mirrored.relativeVelocity = -e.collision.relativeVelocity;
  Send(b, a, e.kind, &mirrored);
}

void PhysicsImpl::Send(Collider& self, Collider& other, EventKind kind,
                       const Collision* collision) {
  Ref<Collider> selfRef(self);
  // The collider's own object hears of the contact, and so does its body's object.
  SceneObject* targets[2] = {&self.sceneObject(), nullptr};
  Rigidbody* body = self.state_ ? self.state_->attached : nullptr;
  if (body && &body->sceneObject() != targets[0]) targets[1] = &body->sceneObject();
  // Kept storage: contacts are delivered one at a time (no callback steps the physics).
  Collision& seen = seen_;
  if (collision) {
    seen.contacts.assign(collision->contacts.begin(), collision->contacts.end());
    seen.impulse = collision->impulse;
    seen.relativeVelocity = collision->relativeVelocity;
    seen.collider = &other;
    seen.rigidbody = other.state_ ? other.state_->attached : nullptr;
    seen.thisCollider = &self;
  }
  std::vector<Ref<Component>>& receivers = receivers_;
  for (SceneObject* target : targets) {
    if (!target || !target->IsAlive()) continue;
    receivers.clear();
    for (auto& c : target->components()) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
      if (!selfRef) return;  // the receiver was destroyed by an earlier callback
      Component* c = r.get();
      if (!c) continue;
      switch (kind) {
        case EventKind::TriggerEnter:
          c->OnTriggerEnter(other);
          break;
        case EventKind::TriggerStay:
          c->OnTriggerStay(other);
          break;
        case EventKind::TriggerExit:
          c->OnTriggerExit(other);
          break;
        case EventKind::CollisionEnter:
          c->OnCollisionEnter(seen);
          break;
      }
    }
  }
}

// ---- queries ----

namespace {

struct QueryFilter {
  std::uint32_t mask;
  bool triggers;
  bool Accepts(const Collider* c) const {
    return c && c->IsAlive() && c->sceneObject().IsAlive() && (triggers || !c->isTrigger()) &&
           (mask & LayerBit(c->sceneObject().layer)) != 0;
  }
  bool AcceptsProxy(const btBroadphaseProxy* p) const {
    auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    auto* px = o ? static_cast<const Proxy*>(o->getUserPointer()) : nullptr;
    if (!px || px->empty) return false;
    return !px->collider || Accepts(px->collider);  // a body's parts are judged one by one
  }
};

struct RayCallback : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  bool all = false;
  struct Hit {
    float fraction;
    btVector3 normal;
    Collider* collider;
  };
  std::vector<Hit> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptsProxy(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsImpl::PartOf(r.m_collisionObject, index);
    if (!filter.Accepts(c)) return m_closestHitFraction;
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (all) {
      hits.push_back(Hit{r.m_hitFraction, n, c});
      m_collisionObject = r.m_collisionObject;
      return m_closestHitFraction;
    }
    if (r.m_hitFraction <= m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      hits.assign(1, Hit{r.m_hitFraction, n, c});
    }
    return m_closestHitFraction;
  }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  QueryFilter filter;
  const btCollisionObject* probe = nullptr;
  std::set<Collider*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptsProxy(proxy);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (cp.getDistance() > 0) return 0;
    bool probeFirst = w0->getCollisionObject() == probe;
    Collider* c = probeFirst ? PhysicsImpl::PartOf(w1->getCollisionObject(), i1)
                             : PhysicsImpl::PartOf(w0->getCollisionObject(), i0);
    if (filter.Accepts(c)) found.insert(c);
    return 0;
  }
};

}  // namespace

bool PhysicsImpl::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                          bool triggers, bool all, std::vector<RaycastHit>& out) {
  out.clear();
  float len = direction.Length();
  if (!Sane(origin) || !Sane(direction) || !(len > 1e-9f) || !(maxDistance > 0)) return false;
  Vec3 dir = direction / len;
  Sync();
  UpdateAabbsIfStale();
  // An endless ray ends past the far side of everything there is.
  float reach = maxDistance;
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  Vec3 centre = FromBt((lo + hi) * 0.5f);
  float far = Distance(origin, centre) + FromBt(hi - lo).Length() * 0.5f + 1.0f;
  if (!std::isfinite(reach) || reach > far) reach = far;

  RayCallback cb;
  cb.filter = QueryFilter{mask, triggers};
  cb.all = all;
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + dir * reach);
  dynamics_->rayTest(from, to, cb);

  std::vector<RayCallback::Hit> hits = std::move(cb.hits);
  std::stable_sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) {
    return x.fraction != y.fraction ? x.fraction < y.fraction : x.collider->id_ < y.collider->id_;
  });
  std::set<const Collider*> seen;
  for (auto& h : hits) {
    if (!seen.insert(h.collider).second) continue;
    RaycastHit r;
    r.distance = h.fraction * reach;
    r.point = origin + dir * r.distance;
    r.normal = FromBt(h.normal).Normalized();
    r.collider = Ref<Collider>(h.collider);
    r.rigidbody = Ref<Rigidbody>(h.collider->state_ ? h.collider->state_->attached : nullptr);
    out.push_back(std::move(r));
  }
  return !out.empty();
}

std::vector<Collider*> PhysicsImpl::OverlapSphere(Vec3 center, float radius, std::uint32_t mask,
                                                  bool triggers) {
  std::vector<Collider*> out;
  if (!Sane(center) || !(radius > 0) || !std::isfinite(radius)) return out;
  Sync();
  UpdateAabbsIfStale();
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(Offset(center));
  OverlapCallback cb;
  cb.filter = QueryFilter{mask, triggers};
  cb.probe = &probe;
  dynamics_->contactTest(&probe, cb);
  out.assign(cb.found.begin(), cb.found.end());
  std::sort(out.begin(), out.end(),
            [](const Collider* x, const Collider* y) { return x->id_ < y->id_; });
  return out;
}

// ---- settings ----

bool PhysicsImpl::LayersCollide(int a, int b) const {
  int ia = std::clamp(a, 0, 31);
  return (layerMatrix_[static_cast<std::size_t>(ia)] & LayerBit(b)) != 0;
}

void PhysicsImpl::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    world_.log().Error("IgnoreLayerCollision: layers must be between 0 and 31.");
    return;
  }
  auto set = [this, ignore](int x, int y) {
    auto& row = layerMatrix_[static_cast<std::size_t>(x)];
    row = ignore ? (row & ~LayerBit(y)) : (row | LayerBit(y));
  };
  set(a, b);
  set(b, a);
  // Pairs are judged when the broadphase first finds them; make it find them again.
  for (Rigidbody* body : bodies_)
    if (body->state_->inWorld) RefreshProxy(*body->state_->rb);
  for (Collider* c : colliders_)
    if (c->state_->object) RefreshProxy(*c->state_->object);
}

void PhysicsImpl::SetGravity(Vec3 g) {
  if (!Sane(g)) {
    world_.log().Error("Physics gravity must be finite.");
    return;
  }
  gravity_ = g;
  dynamics_->setGravity(ToBt(g));
  for (Rigidbody* b : bodies_) {
    BodyState& st = *b->state_;
    if (!st.inWorld || b->kinematic_ || !b->useGravity_) continue;
    st.rb->setGravity(ToBt(g));
    st.rb->activate(true);
  }
}

}  // namespace engine::physics_detail
