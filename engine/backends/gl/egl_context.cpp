/*
 * Makes an OpenGL ES 3 context that needs no window and wraps it in an object that destroys it at
 * the end. CreateOffscreen fills an Attempt step by step: it gets a display, initialises it, then
 * tries a context with no surface and, on the default display, one with a tiny pbuffer. Failing
 * steps leave a reason in a string, and Drop clears the record before the next display is tried.
 * Success leaves the context current, which the GL version check relies on, and the handles then
 * pass to the EglContext.
 */
#include "engine/backends/gl/egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>

namespace engine::gl {

namespace {

// Matches whole words in a space-separated list. Searching for "EGL_KHR_a" in "EGL_KHR_a_b" finds
// the text, but the next character is '_', so the search goes on. A null list counts as holding
// nothing.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  std::size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

// eglGetError reports on the most recent EGL call of this thread and resets it, so call this
// straight after the failure, before any other EGL call.
std::string EglErrorText(const char* what) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%04X)", what,
                static_cast<unsigned>(eglGetError()));
  return buf;
}

// Has no destructor: the handles must either go through Drop or be handed to an EglContext.
struct Attempt {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;
  std::string how;
};

// Unbinds first, because EGL only marks a current context or surface for deletion and keeps it
// alive until it is released. The reset at the end makes the record ready for another display.
void Drop(Attempt& a) {
  if (a.display == EGL_NO_DISPLAY) return;
  eglMakeCurrent(a.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (a.surface != EGL_NO_SURFACE) eglDestroySurface(a.display, a.surface);
  if (a.context != EGL_NO_CONTEXT) eglDestroyContext(a.display, a.context);
  // No eglTerminate: the display is shared by every context of the process, and terminating it
  // would pull the ground from under another live context.
  a = {};
}

const EGLint kContextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                  EGL_NONE};

// Surfaceless: a context with no surface at all (EGL_KHR_surfaceless_context), made with a
// config when one fits and without (EGL_KHR_no_config_context) otherwise.
bool TrySurfaceless(Attempt& a, std::string& error) {
  const char* ext = eglQueryString(a.display, EGL_EXTENSIONS);
  if (!HasExtension(ext, "EGL_KHR_surfaceless_context")) {
    error = "EGL display has no surfaceless contexts";
    return false;
  }
  // Surface type 0 is spelled out because EGL's default asks for window support, which a display
  // without windows may not offer.
  const EGLint cfgAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0,
                               EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig can succeed and still match nothing, hence the test of the count too.
  if (!eglChooseConfig(a.display, cfgAttribs, &config, 1, &count) || count < 1) {
    if (!HasExtension(ext, "EGL_KHR_no_config_context")) {
      error = "no EGL config for OpenGL ES 3";
      return false;
    }
    config = nullptr;  // EGL_NO_CONFIG_KHR
  }
  a.context = eglCreateContext(a.display, config, EGL_NO_CONTEXT, kContextAttribs);
  if (a.context == EGL_NO_CONTEXT) {
    error = EglErrorText("eglCreateContext");
    return false;
  }
  if (!eglMakeCurrent(a.display, EGL_NO_SURFACE, EGL_NO_SURFACE, a.context)) {
    error = EglErrorText("eglMakeCurrent");
    return false;
  }
  return true;
}

// Covers displays that cannot bind a context without a surface. The pbuffer only gives EGL
// something to bind, so 1x1 is enough.
bool TryPbuffer(Attempt& a, std::string& error) {
  const EGLint cfgAttribs[] = {EGL_RENDERABLE_TYPE,
                               EGL_OPENGL_ES3_BIT,
                               EGL_SURFACE_TYPE,
                               EGL_PBUFFER_BIT,
                               EGL_RED_SIZE,
                               8,
                               EGL_GREEN_SIZE,
                               8,
                               EGL_BLUE_SIZE,
                               8,
                               EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(a.display, cfgAttribs, &config, 1, &count) || count < 1) {
    error = "no EGL pbuffer config for OpenGL ES 3";
    return false;
  }
  const EGLint pbAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
  a.surface = eglCreatePbufferSurface(a.display, config, pbAttribs);
  if (a.surface == EGL_NO_SURFACE) {
    error = EglErrorText("eglCreatePbufferSurface");
    return false;
  }
  a.context = eglCreateContext(a.display, config, EGL_NO_CONTEXT, kContextAttribs);
  if (a.context == EGL_NO_CONTEXT) {
    error = EglErrorText("eglCreateContext");
    return false;
  }
  if (!eglMakeCurrent(a.display, a.surface, a.surface, a.context)) {
    error = EglErrorText("eglMakeCurrent");
    return false;
  }
  return true;
}

bool Initialise(Attempt& a, std::string& error) {
  EGLint major = 0, minor = 0;
  if (a.display == EGL_NO_DISPLAY || !eglInitialize(a.display, &major, &minor)) {
    error = EglErrorText("eglInitialize");
    // Clearing the display makes Drop return at once instead of making calls on a display that was
    // not initialised.
    a.display = EGL_NO_DISPLAY;
    return false;
  }
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    error = EglErrorText("eglBindAPI(OpenGL ES)");
    return false;
  }
  a.how = "EGL " + std::to_string(major) + "." + std::to_string(minor);
  return true;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::CreateOffscreen(std::string& error) {
  std::string why;
  Attempt a;
  // Asking without a display yields the client extensions; an EGL that lacks this query returns
  // null, which HasExtension reads as none.
  const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  bool ok = false;
  if (HasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
      a.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
      ok = Initialise(a, why) && TrySurfaceless(a, why);
      if (ok) a.how += " surfaceless";
      if (!ok) Drop(a);
    }
  }
  if (!ok) {
    // Keeps the first platform's reason, since the calls below overwrite `why`; the final message
    // joins both with "; ".
    std::string first = why;
    a.display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    // Evaluation stops at the first success, so the pbuffer is tried only after the surfaceless
    // way has failed.
    ok = Initialise(a, why) && (TrySurfaceless(a, why) || TryPbuffer(a, why));
    if (ok) a.how += a.surface != EGL_NO_SURFACE ? " pbuffer" : " default display";
    if (!ok) {
      Drop(a);
      error = "no offscreen OpenGL ES 3.0 context: " + (first.empty() ? why : first + "; " + why);
      return nullptr;
    }
  }
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // Compares 12 characters, up to and including the dot: "OpenGL ES 3.2 Mesa" passes, "OpenGL ES
  // 2.0" does not.
  if (!version || std::strncmp(version, "OpenGL ES 3.", 12) != 0) {
    error =
        std::string("OpenGL ES 3.0 is not available (got ") + (version ? version : "none") + ")";
    Drop(a);
    return nullptr;
  }
  std::unique_ptr<EglContext> ctx(new EglContext());
  ctx->display_ = a.display;
  ctx->context_ = a.context;
  ctx->surface_ = a.surface;
  ctx->description_ = a.how + ", " + version + " (" + (renderer ? renderer : "?") + ")";
  return ctx;
}

EglContext::~EglContext() {
  // Unbind only when this context is the thread's current one; another may be in use.
  if (eglGetCurrentContext() == context_)
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (surface_) eglDestroySurface(display_, surface_);
  if (context_) eglDestroyContext(display_, context_);
}

// If this context is already current, nothing is switched. If the thread had no context before,
// this one stays current afterwards.
void EglContext::RunCurrent(const std::function<void()>& fn) {
  EGLDisplay prevDisplay = eglGetCurrentDisplay();
  EGLContext prevContext = eglGetCurrentContext();
  EGLSurface prevDraw = eglGetCurrentSurface(EGL_DRAW);
  EGLSurface prevRead = eglGetCurrentSurface(EGL_READ);
  bool switched = prevContext != context_;
  if (switched) MakeCurrent();
  fn();
  if (switched && prevContext != EGL_NO_CONTEXT)
    eglMakeCurrent(prevDisplay, prevDraw, prevRead, prevContext);
}

// A null surface_ means the context was made surfaceless and is bound without one.
bool EglContext::MakeCurrent() {
  return eglMakeCurrent(display_, surface_ ? surface_ : EGL_NO_SURFACE,
                        surface_ ? surface_ : EGL_NO_SURFACE, context_) == EGL_TRUE;
}

}  // namespace engine::gl
