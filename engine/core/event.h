#pragma once
// Events with identity. A handler is a (target, member operation) pair, or a free function;
// unsubscribing removes the last equal occurrence, raising calls handlers in subscription
// order over the list as it was when the raise began. A handler whose target has been
// destroyed is skipped, so a forgotten subscription can never call into freed memory.
// Subscribing and unsubscribing outside a raise change the list in place, so once it has grown
// they allocate nothing (a component that subscribes whenever it is shown).
#include <algorithm>
#include <cstring>
#include <functional>  // for includers that have long had it from here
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
    h.call = &CallMember<T, void (T::*)(Args...)>;
    Append(std::move(h));
  }
  void Subscribe(FreeFn fn) {
    Handler h;
    StoreKey(h, fn);
    h.call = &CallFree;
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
    // Handlers may subscribe or unsubscribe while we run: holding the list makes them copy it.
    std::shared_ptr<const std::vector<Handler>> snapshot = list_;
    if (!snapshot) return;
    for (const Handler& h : *snapshot) {
      if (h.life && !h.life->alive) continue;
      h.call(h, args...);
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
    // Calls the operation kept in `target` and `key`: no closure, so nothing to allocate.
    void (*call)(const Handler&, Args...) = nullptr;
  };

  template <class T, class M>
  static void CallMember(const Handler& h, Args... a) {
    M method;
    std::memcpy(&method, h.key, sizeof(M));
    (static_cast<T*>(const_cast<void*>(h.target))->*method)(a...);
  }
  static void CallFree(const Handler& h, Args... a) {
    FreeFn fn;
    std::memcpy(&fn, h.key, sizeof(FreeFn));
    fn(a...);
  }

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
  // A raise holds its own reference to the list it walks; with none, the list is ours alone
  // and may change in place.
  bool Shared() const { return list_.use_count() > 1; }
  void Append(Handler h) {
    if (!list_) {
      list_ = std::make_shared<std::vector<Handler>>();
    } else if (Shared()) {
      auto next = std::make_shared<std::vector<Handler>>();
      next->reserve(list_->size() + 1);
      for (auto& e : *list_)
        if (!e.life || e.life->alive) next->push_back(e);  // drop dead handlers as we go
      list_ = std::move(next);
    } else {
      std::erase_if(*list_, [](const Handler& e) { return e.life && !e.life->alive; });
    }
    list_->push_back(std::move(h));
  }
  void RemoveLast(const Handler& key) {
    if (!list_) return;
    for (std::size_t i = list_->size(); i-- > 0;) {
      if (Same((*list_)[i], key)) {
        if (Shared()) list_ = std::make_shared<std::vector<Handler>>(*list_);
        list_->erase(list_->begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  std::shared_ptr<std::vector<Handler>> list_;
};

}  // namespace engine
