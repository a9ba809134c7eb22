#pragma once
// Routines: resumable operations written as C++20 coroutines that wait for game time, frames,
// fixed steps or conditions. A routine belongs to a component (Component::StartRoutine) and is
// stepped by its world; it stops when its object is deactivated or destroyed.
//
//   Routine Countdown() {
//     co_await WaitForSeconds(1.0f);
//     co_await NextFrame();
//     co_await WaitUntil([this] { return ready; });
//   }
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/coroutine_compat.h"

namespace engine {

/// Identifies a started routine; default-constructed means none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, ScaledUntil, UnscaledUntil, NextFrame, FixedStep, Until, While, Routine };
  Kind kind = Kind::None;
  double until = 0;           // scaled or unscaled clock value at which the wait ends
  std::int64_t frame = 0;     // frame in which the wait began (NextFrame)
  std::function<bool()> condition;
  RoutineHandle other;        // the routine waited for
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  /// Hands the coroutine frame over to the scheduler.
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

namespace detail {
double ScaledNow();
double UnscaledNow();
std::int64_t FrameNow();
}  // namespace detail

/// Base of the awaitables: they record the wait in the routine's promise and suspend.
struct RoutineAwait {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

/// Waits for the given seconds of scaled game time (never ends while the time scale is 0).
inline RoutineAwait WaitForSeconds(float seconds) {
  RoutineAwait a;
  a.wait.kind = RoutineWait::Kind::ScaledUntil;
  a.wait.until = detail::ScaledNow() + static_cast<double>(seconds);
  return a;
}
/// Waits for the given seconds of real (unscaled) time.
inline RoutineAwait WaitForSecondsRealtime(float seconds) {
  RoutineAwait a;
  a.wait.kind = RoutineWait::Kind::UnscaledUntil;
  a.wait.until = detail::UnscaledNow() + static_cast<double>(seconds);
  return a;
}
/// Resumes in the next frame's routine phase.
inline RoutineAwait NextFrame() {
  RoutineAwait a;
  a.wait.kind = RoutineWait::Kind::NextFrame;
  a.wait.frame = detail::FrameNow();
  return a;
}
/// Resumes after the next physics step.
inline RoutineAwait NextFixedStep() {
  RoutineAwait a;
  a.wait.kind = RoutineWait::Kind::FixedStep;
  return a;
}
namespace detail {
// g++ 12 destroys a non-trivial temporary of a co_await expression twice (a lambda capturing a
// shared_ptr or a string by value is released twice). Conditions are therefore either lvalues
// or closures with trivially destructible captures (this, pointers, references, numbers);
// keep owned state in the routine's own locals and capture a pointer to it.
template <class F>
constexpr bool kSafeCondition =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>;
}  // namespace detail

/// Resumes in the first routine phase in which the condition holds.
template <class F>
RoutineAwait WaitUntil(F&& condition) {
  static_assert(detail::kSafeCondition<F>,
                "capture only pointers, references or numbers in a routine's wait condition "
                "(g++ 12 destroys co_await temporaries twice); see routine.h");
  RoutineAwait a;
  a.wait.kind = RoutineWait::Kind::Until;
  a.wait.condition = std::forward<F>(condition);
  return a;
}
/// Resumes in the first routine phase in which the condition no longer holds.
template <class F>
RoutineAwait WaitWhile(F&& condition) {
  static_assert(detail::kSafeCondition<F>,
                "capture only pointers, references or numbers in a routine's wait condition "
                "(g++ 12 destroys co_await temporaries twice); see routine.h");
  RoutineAwait a;
  a.wait.kind = RoutineWait::Kind::While;
  a.wait.condition = std::forward<F>(condition);
  return a;
}
/// Resumes once the other routine has finished or been stopped.
inline RoutineAwait WaitForRoutine(RoutineHandle other) {
  RoutineAwait a;
  a.wait.kind = RoutineWait::Kind::Routine;
  a.wait.other = other;
  return a;
}

}  // namespace engine
