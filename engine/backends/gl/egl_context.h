#pragma once
// An OpenGL ES 3.0 context with no window and no display server: EGL on Mesa's surfaceless
// platform (or the default display with a tiny pbuffer where that platform is missing). The
// context is current on the creating thread for its lifetime; draw into a framebuffer object.
// Its operations are virtual so that the program can use a context that the GL module made
// (gl_module.h) without linking EGL.
#include <functional>
#include <memory>
#include <string>

namespace engine::gl {

class EglContext {
 public:
  /// Creates the context and makes it current; nullptr with `error` set when this machine has
  /// no usable EGL or OpenGL ES 3.0.
  static std::unique_ptr<EglContext> CreateOffscreen(std::string& error);
  virtual ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  /// Makes the context current on the calling thread again.
  virtual bool MakeCurrent();
  /// Runs `fn` with this context current, then gives the thread back the context it had.
  virtual void RunCurrent(const std::function<void()>& fn);
  /// How the context was made, e.g. "EGL 1.5 surfaceless, OpenGL ES 3.2 Mesa (llvmpipe)".
  const std::string& description() const { return description_; }

 private:
  EglContext() = default;
  void* display_ = nullptr;
  void* context_ = nullptr;
  void* surface_ = nullptr;  // pbuffer fallback only
  std::string description_;
};

}  // namespace engine::gl
