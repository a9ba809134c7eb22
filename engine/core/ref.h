#pragma once
// Liveness handles. Every scene object and component carries a life token; a Ref<T> keeps the
// token (not the object) and compares equal to none once its target has been destroyed, even
// before the memory is released at the end of the frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

struct LifeToken {
  bool alive = true;
};

/// Base of everything a Ref can point to.
class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  /// False from the moment the object is destroyed.
  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  /// Objects marked dead on this thread so far: while it stays the same, a token of an object
  /// found alive before is still alive (for systems that hold many tokens and would otherwise
  /// read each of them every frame).
  static std::uint64_t DeathsOnThisThread() { return t_deaths; }

 protected:
  void MarkDead() {
    life_->alive = false;
    ++t_deaths;
  }

 private:
  std::shared_ptr<LifeToken> life_;
  static inline thread_local std::uint64_t t_deaths = 0;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? p->lifeToken() : nullptr) {}
  Ref(T& p) : Ref(&p) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : ptr_(o.get()), life_(ptr_ ? o.lifeTokenRaw() : nullptr) {}

  /// The target while it is live, otherwise nullptr.
  T* get() const { return (ptr_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  /// Ref of a derived type when the target is one, else none.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }
  const std::shared_ptr<LifeToken>& lifeTokenRaw() const { return life_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
