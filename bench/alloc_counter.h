#pragma once
// Counts heap allocations by replacing the global operator new and delete, so that a
// benchmark's steady-state allocations per operation are exact (other threads' included).
// Include it in exactly one source file of a benchmark binary: the replacements are defined
// here, once per program.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<std::size_t> g_allocations{0};
inline thread_local std::size_t t_allocations = 0;
/// Allocations made so far by the whole program.
inline std::size_t Allocations() {
  return g_allocations.load(std::memory_order_relaxed);
}
/// Allocations made so far by the calling thread (a world's own work, without its background
/// writers' and services' threads, whose timing varies from run to run).
inline std::size_t ThreadAllocations() {
  return t_allocations;
}

// While on, every allocation writes its call stack to stderr (for finding what allocates in a
// stretch that should not: turn it on around the stretch, run the binary under c++filt).
inline std::atomic<bool> g_traceAllocations{false};
inline thread_local bool t_inTrace = false;
/// Turns the call stacks of allocations on or off.
inline void TraceAllocations(bool on) {
  if (on) {
    void* warm[1];
    backtrace(warm, 1);  // its first call loads the unwinder, which allocates
  }
  g_traceAllocations.store(on, std::memory_order_relaxed);
}
inline void TraceAllocation(std::size_t size) {
  if (!g_traceAllocations.load(std::memory_order_relaxed) || t_inTrace) return;
  t_inTrace = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  char line[64];
  const int len = snprintf(line, sizeof line, "-- allocation of %zu bytes\n", size);
  if (len > 0) (void)!write(2, line, static_cast<std::size_t>(len));
  backtrace_symbols_fd(frames, n, 2);
  t_inTrace = false;
}
}  // namespace bench

// Out of line, so the compiler never pairs an inlined malloc with an inlined free.
[[gnu::noinline]] void* operator new(std::size_t size) {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  ++bench::t_allocations;
  bench::TraceAllocation(size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
  return ::operator new(size);
}
// The nothrow forms too, so every allocation is counted and freed by the same pair.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  ++bench::t_allocations;
  bench::TraceAllocation(size);
  return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
  return ::operator new(size, t);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
