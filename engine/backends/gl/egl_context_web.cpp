// A page has no offscreen EGL: it draws into its canvas's WebGL2 context (backends/web), so
// the offscreen frames a headless run writes are a native-only feature.
#include "engine/backends/gl/egl_context.h"

namespace engine::gl {

std::unique_ptr<EglContext> EglContext::CreateOffscreen(std::string& error) {
  error = "offscreen rendering is not available in the browser";
  return nullptr;
}

EglContext::~EglContext() = default;

bool EglContext::MakeCurrent() {
  return false;
}

void EglContext::RunCurrent(const std::function<void()>& fn) {
  fn();
}

}  // namespace engine::gl
