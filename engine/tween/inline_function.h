#pragma once
// A move-only callable with inline storage: small callables (a lambda capturing a few pointers
// or values) live inside the object, so tween records can hold callbacks without a heap
// allocation per tween. Larger callables fall back to the heap.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Sig, std::size_t Capacity = 32>
class InlineFunction;

template <class R, class... A, std::size_t Capacity>
class InlineFunction<R(A...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, InlineFunction> &&
           std::is_invocable_r_v<R, std::decay_t<F>&, A...>)
      InlineFunction(F&& f) {  // NOLINT: implicit like std::function
    Assign(std::forward<F>(f));
  }
  InlineFunction(InlineFunction&& o) noexcept { MoveFrom(o); }
  InlineFunction& operator=(InlineFunction&& o) noexcept {
    if (this != &o) {
      reset();
      MoveFrom(o);
    }
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  /// Calls the held callable; calling an empty one is a programmer error.
  R operator()(A... args) { return ops_->call(buf_, std::forward<A>(args)...); }
  void reset() {
    if (ops_) ops_->destroy(buf_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    R (*call)(void*, A&&...);
    void (*move)(void* dst, void* src);  // move-constructs into dst, destroys src
    void (*destroy)(void*);
  };

  template <class F>
  static constexpr bool kFitsInline =
      sizeof(F) <= Capacity &&
      alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

  template <class F>
  static const Ops* InlineOps() {
    static constexpr Ops ops{
        [](void* p, A&&... a) -> R { return (*static_cast<F*>(p))(std::forward<A>(a)...); },
        [](void* d, void* s) {
          ::new (d) F(std::move(*static_cast<F*>(s)));
          static_cast<F*>(s)->~F();
        },
        [](void* p) { static_cast<F*>(p)->~F(); }};
    return &ops;
  }
  template <class F>
  static const Ops* HeapOps() {
    static constexpr Ops ops{
        [](void* p, A&&... a) -> R { return (**static_cast<F**>(p))(std::forward<A>(a)...); },
        [](void* d, void* s) { ::new (d) F*(*static_cast<F**>(s)); },
        [](void* p) { delete *static_cast<F**>(p); }};
    return &ops;
  }

  template <class F>
  void Assign(F&& f) {
    using D = std::decay_t<F>;
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
      if (!f) return;
    }
    if constexpr (kFitsInline<D>) {
      ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
      ops_ = InlineOps<D>();
    } else {
      ::new (static_cast<void*>(buf_)) D*(new D(std::forward<F>(f)));
      ops_ = HeapOps<D>();
    }
  }
  void MoveFrom(InlineFunction& o) {
    if (!o.ops_) return;
    o.ops_->move(buf_, o.buf_);
    ops_ = o.ops_;
    o.ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char buf_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
