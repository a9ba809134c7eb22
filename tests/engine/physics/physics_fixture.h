#pragma once
// Shared set-up of the physics tests: a world stepped one fixed step per frame, builders for
// boxes and spheres, and a component that writes every contact callback into one log.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/physics/ragdoll.h"
#include "support/harness.h"

namespace physics_test {

constexpr float kDt = 0.02f;  // the default fixed step

/// Appends "<object> <event> <other object>" for every contact callback it receives.
struct ContactLog : engine::Component {
  std::vector<std::string>* log = nullptr;
  std::vector<engine::Collision> collisions;
  void Put(const std::string& what, const engine::Collider& other) {
    if (log) log->push_back(name() + " " + what + " " + other.name());
  }
  void OnTriggerEnter(engine::Collider& o) override { Put("enter", o); }
  void OnTriggerStay(engine::Collider& o) override { Put("stay", o); }
  void OnTriggerExit(engine::Collider& o) override { Put("exit", o); }
  void OnCollisionEnter(const engine::Collision& c) override {
    Put("hit", *c.collider);
    collisions.push_back(c);
  }
};

class PhysicsTest : public support::TestWorld {
 protected:
  engine::Physics& physics() { return world->Service<engine::Physics>(); }

  /// One frame that holds exactly one fixed step.
  void Steps(int n = 1) {
    for (int i = 0; i < n; ++i) world->Step(kDt);
  }

  engine::SceneObject& Box(const std::string& name, engine::Vec3 pos,
                           engine::Vec3 size = engine::Vec3::One(), bool body = false,
                           engine::Node* parent = nullptr) {
    auto& o = world->CreateObject(name, parent);
    o.node().SetPosition(pos);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    if (body) o.AddComponent<engine::Rigidbody>();
    return o;
  }
  engine::SceneObject& Sphere(const std::string& name, engine::Vec3 pos, float radius = 0.5f,
                              bool body = true) {
    auto& o = world->CreateObject(name);
    o.node().SetPosition(pos);
    o.AddComponent<engine::SphereCollider>().SetRadius(radius);
    if (body) o.AddComponent<engine::Rigidbody>();
    return o;
  }
  /// A static floor whose top face is at y = 0.
  engine::SceneObject& Ground(float size = 40) {
    return Box("Ground", {0, -0.5f, 0}, {size, 1, size});
  }
  ContactLog& Listen(engine::SceneObject& o) {
    auto& l = o.AddComponent<ContactLog>();
    l.log = &events;
    return l;
  }
  static engine::Rigidbody& Body(engine::SceneObject& o) {
    return *o.GetComponent<engine::Rigidbody>();
  }

  std::vector<std::string> events;
};

}  // namespace physics_test
