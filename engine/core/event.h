#pragma once
// Events with identity. A handler is a (target, member operation) pair, or a free function;
// unsubscribing removes the last equal occurrence, raising calls handlers in subscription
// order over the list as it was when the raise began. A handler whose target has been
// destroyed is skipped, so a forgotten subscription can never call into freed memory.
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using FreeFn = void (*)(Args...);

  template <class T>
  void Subscribe(T* target, void (T::*method)(Args...)) {
    Handler h;
    h.target = target;
    StoreKey(h, method);
    if constexpr (std::is_base_of_v<Object, T>) h.life = target->lifeToken();
    h.fn = [target, method](Args... a) { (target->*method)(a...); };
    Append(std::move(h));
  }
  void Subscribe(FreeFn fn) {
    Handler h;
    StoreKey(h, fn);
    h.fn = fn;
    Append(std::move(h));
  }
  template <class T>
  void Unsubscribe(T* target, void (T::*method)(Args...)) {
    Handler key;
    key.target = target;
    StoreKey(key, method);
    RemoveLast(key);
  }
  void Unsubscribe(FreeFn fn) {
    Handler key;
    StoreKey(key, fn);
    RemoveLast(key);
  }
  template <class T>
  bool Contains(T* target, void (T::*method)(Args...)) const {
    Handler key;
    key.target = target;
    StoreKey(key, method);
    if (!list_) return false;
    for (auto& h : *list_)
      if (Same(h, key)) return true;
    return false;
  }

  /// Calls every live handler in subscription order.
  void Raise(Args... args) const {
    auto snapshot = list_;  // handlers may subscribe or unsubscribe while we run
    if (!snapshot) return;
    for (const Handler& h : *snapshot) {
      if (h.life && !h.life->alive) continue;
      h.fn(args...);
    }
  }
  void operator()(Args... args) const { Raise(args...); }

  /// Number of handlers whose target is still live.
  std::size_t Count() const {
    std::size_t n = 0;
    if (list_)
      for (auto& h : *list_)
        if (!h.life || h.life->alive) ++n;
    return n;
  }
  bool Empty() const { return Count() == 0; }
  void Clear() { list_.reset(); }

 private:
  struct Handler {
    const void* target = nullptr;
    unsigned char key[sizeof(void (Object::*)()) * 2] = {};
    std::size_t keySize = 0;
    std::shared_ptr<LifeToken> life;
    std::function<void(Args...)> fn;
  };

  template <class M>
  static void StoreKey(Handler& h, M m) {
    static_assert(sizeof(M) <= sizeof(h.key));
    std::memcpy(h.key, &m, sizeof(M));
    h.keySize = sizeof(M);
  }
  static bool Same(const Handler& a, const Handler& b) {
    return a.target == b.target && a.keySize == b.keySize &&
           std::memcmp(a.key, b.key, a.keySize) == 0;
  }
  void Append(Handler h) {
    auto next = std::make_shared<std::vector<Handler>>();
    if (list_) {
      next->reserve(list_->size() + 1);
      for (auto& e : *list_)
        if (!e.life || e.life->alive) next->push_back(e);  // drop dead handlers as we go
    }
    next->push_back(std::move(h));
    list_ = std::move(next);
  }
  void RemoveLast(const Handler& key) {
    if (!list_) return;
    for (std::size_t i = list_->size(); i-- > 0;) {
      if (Same((*list_)[i], key)) {
        auto next = std::make_shared<std::vector<Handler>>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list_ = std::move(next);
        return;
      }
    }
  }

  std::shared_ptr<const std::vector<Handler>> list_;
};

}  // namespace engine
