#pragma once
// Whether this build can start threads. The browser build is single-threaded (threads there
// need cross-origin isolation, which ordinary static hosting does not give): code that would
// hand work to a thread does it on the main thread, at a frame tick, instead.
namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace engine
