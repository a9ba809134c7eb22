/*
 * Draws frames with OpenGL ES 3.0: lit meshes, camera-facing particle quads and a screen-space UI,
 * either into its own framebuffer or into framebuffer 0. Create needs a current context and builds
 * the programs and fixed buffers; a frame then runs BeginFrame, the draw calls in the order they
 * should layer, and EndFrame, after which ReadPixels can copy the result. Meshes and textures are
 * uploaded on first use, kept by id and version, and dropped after long disuse. The shared state
 * sits in Impl, where the first recorded GL error waits until TakeError collects it.
 */
#include "engine/backends/gl/gl_backend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::gl {

namespace {

// The attribute locations 0 to 3 must match the pointers MeshFor sets up. The texture transform
// packs scale in xy and offset in zw: with scale (2, 2) and offset (0.5, 0), uv (0.25, 1) becomes
// (1, 2).
constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// Point lights fade with the square of the remaining range: at range 10 and distance 5 the fade is
// 0.5, so a quarter of the colour arrives, and at 10 nothing does. Emission is added after
// lighting, so it shows in the dark, and alpha is never lit. The arrays hold four lights, the same
// size DrawMeshes uploads. uLightDir points the way the light travels, hence the minus sign.
constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uUnlit;
uniform vec3 uAmbient;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform int uPointCount;
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
out vec4 fragColor;
void main() {
  vec4 base = vColor * uColor * texture(uTexture, vUv);
  vec3 rgb = base.rgb;
  if (uUnlit == 0) {
    vec3 n = length(vNormal) > 1e-6 ? normalize(vNormal) : vec3(0.0, 1.0, 0.0);
    if (!gl_FrontFacing) n = -n;
    // Ambient light comes a little more from above than from below (the ceiling and the
    // floor), so that tops read brighter than undersides; upright faces get it as set.
    vec3 light = uAmbient * (1.0 + 0.25 * n.y) + uLightColor * max(dot(n, -uLightDir), 0.0);
    for (int i = 0; i < 4; ++i) {
      if (i >= uPointCount) break;
      vec3 d = uPointPos[i] - vWorld;
      float dist = length(d);
      float fade = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
      light += uPointColor[i] * fade * fade * max(dot(n, d / max(dist, 1e-4)), 0.0);
    }
    rgb *= light;
  }
  fragColor = vec4(rgb + uEmission, base.a);
}
)";

// Positions arrive already in world space, since DrawParticles builds the quads on the CPU. The
// corner runs from -1 to 1 across the quad, so its length in the fragment shader is the distance
// from the centre: at 0.85 the smoothstep is halfway and the alpha is halved, and from 1 outwards
// the pixel is discarded.
constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// A soft round spot rather than a hard square: reads as smoke, sparks and flashes.
constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float a = 1.0 - smoothstep(0.7, 1.0, r);
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// UI positions are in pixels with the origin at the bottom left. On an 800 by 600 frame, (0, 0)
// maps to (-1, -1) and (400, 300) to (0, 0). The z of the vertex is ignored, so layering comes
// from draw order alone.
constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texture and vertex colour multiply, so a batch without a texture gets plain vertex colour
// through the white texture that TextureFor hands out.
constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

// Returns 0 on failure with the driver's log in `error`; the failed shader is already deleted, so
// the caller has nothing to free. A log longer than the buffer is cut short.
GLuint Compile(GLenum type, const char* src, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader does not compile: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Builds a program from two sources, or returns 0 with `error` set and the shaders and program
// made on the way deleted.
GLuint Link(const char* vs, const char* fs, std::string& error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader only marks it: GL keeps it until the program goes, so the program
  // becomes the single thing to own. This also covers the failure path below.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("shader program does not link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

GLsizei Count(std::size_t n) {
  return static_cast<GLsizei>(n);
}
GLsizeiptr Bytes(std::size_t n) {
  return static_cast<GLsizeiptr>(n);
}
// With a buffer bound to GL_ARRAY_BUFFER, glVertexAttribPointer reads its pointer argument as a
// byte offset into that buffer; this makes the cast.
const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

// The uploaded copy of one mesh. A zero `vao` means not uploaded yet, and MeshFor tests it besides
// the version, so a mesh whose version is 0 still gets its first upload.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  std::uint64_t version = 0;
  GLsizei indexCount = 0;
  long lastUsed = 0;
};

struct GpuTexture {
  GLuint tex = 0;
  std::uint64_t version = 0;
  long lastUsed = 0;
};

// Frames a resource may go unused before it leaves the GPU.
constexpr long kEvictAfterFrames = 300;

void Mat3NormalMatrix(const Mat4& model, float out[9]) {
  // Inverse transpose of the upper 3x3, so normals stay perpendicular under uneven scale.
  const float* m = model.m;
  float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
  float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
  float det = a * A + b * B + c * C;
  // A model squashed flat has a determinant near zero and no inverse. The factor 0 then gives zero
  // normals instead of infinities, and the lit fragment shader replaces those with straight up.
  float k = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  // Column-major inverse transpose = cofactor matrix / det, laid out by columns.
  out[0] = A * k, out[1] = B * k, out[2] = C * k;
  out[3] = D * k, out[4] = E * k, out[5] = F * k;
  out[6] = G * k, out[7] = H * k, out[8] = I * k;
}

}  // namespace

struct GlBackend::Impl {
  GlBackendOptions options;
  bool alive = true;
  std::string error;

  GLuint litProgram = 0, particleProgram = 0, uiProgram = 0;
  struct {
    GLint model, viewProj, normalMatrix, uvTransform, texture, color, emission, unlit, ambient,
        lightDir, lightColor, pointCount, pointPos, pointColor, pointRange;
  } lit{};
  GLint particleViewProj = -1, uiScreen = -1, uiTexture = -1;

  GLuint whiteTexture = 0;
  GLuint particleVao = 0, particleVbo = 0;
  GLuint uiVao = 0, uiVbo = 0;

  // Offscreen target: `fbo` is drawn into; with multisampling `resolveFbo` holds the result.
  GLuint fbo = 0, colorRb = 0, depthRb = 0, resolveFbo = 0, resolveRb = 0;
  // The size and sample count of the current target, as made by EnsureTarget; DropTarget sets the
  // size back to 0.
  int targetW = 0, targetH = 0, samples = 1;

  int frameW = 0, frameH = 0;
  // `inFrame` is true between BeginFrame and EndFrame, and draw calls outside that span do
  // nothing. `hasFrame` turns true at the first EndFrame and lets ReadPixels work.
  bool inFrame = false, hasFrame = false;
  // Counts begun frames and serves as the clock for `lastUsed` and Evict.
  long frame = 0;
  std::unordered_map<std::uint64_t, GpuMesh> meshes;
  std::unordered_map<std::uint64_t, GpuTexture> textures;
  // Vertex staging memory shared by MeshFor and DrawParticles to save allocations. Each refills it
  // before uploading, so its contents must not be relied on across calls.
  std::vector<float> scratch;

  // GL can hold several error flags, so the rest are drained here; otherwise they would be blamed
  // on a later step. Only the first code is stored, and an error already waiting is kept, because
  // the earliest one is usually the cause.
  void CheckError(const char* where) {
    GLenum e = glGetError();
    if (e == GL_NO_ERROR) return;
    while (glGetError() != GL_NO_ERROR) {
    }
    if (error.empty()) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "OpenGL error 0x%04X in %s", e, where);
      error = buf;
    }
  }

  // The drawing steps' check: only in the checked mode (GlBackendOptions::checkErrors).
  void CheckFrameError(const char* where) {
    if (options.checkErrors) CheckError(where);
  }

  // Makes the offscreen target fit the frame and reuses it while the size stays the same. On
  // failure the partial target is dropped, so `fbo` is 0 again and the next frame tries afresh.
  bool EnsureTarget(int w, int h) {
    if (fbo && w == targetW && h == targetH) return true;
    DropTarget();
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The request is held between 1 and what the driver offers: asking for 8 where the limit is 4
    // gives 4, and asking for 0 gives 1.
    samples = std::clamp(options.samples, 1, std::max(1, static_cast<int>(maxSamples)));
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colorRb);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
    // A sample count of 0 asks for ordinary single-sample storage, which can be read back
    // directly. Colour and depth must use the same count or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
    glGenRenderbuffers(1, &depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0,
                                     GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthRb);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // glReadPixels refuses a multisampled framebuffer, so a second, single-sample one receives the
    // averaged picture in EndFrame. It needs colour only.
    if (ok && samples > 1) {
      glGenFramebuffers(1, &resolveFbo);
      glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
      glGenRenderbuffers(1, &resolveRb);
      glBindRenderbuffer(GL_RENDERBUFFER, resolveRb);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb);
      ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!ok) {
      if (error.empty()) error = "offscreen framebuffer is incomplete";
      DropTarget();
      return false;
    }
    targetW = w;
    targetH = h;
    return true;
  }

  // Works on a half-built target too, since names that were never made are 0 and are skipped.
  // Zeroing them afterwards makes a second call harmless.
  void DropTarget() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (resolveFbo) glDeleteFramebuffers(1, &resolveFbo);
    GLuint rbs[] = {colorRb, depthRb, resolveRb};
    for (GLuint rb : rbs)
      if (rb) glDeleteRenderbuffers(1, &rb);
    fbo = colorRb = depthRb = resolveFbo = resolveRb = 0;
    targetW = targetH = 0;
  }

  // Returns the GL texture for `t`, uploading it when it is new or its version has changed. A null
  // or empty texture gives the white one, so shaders can sample without a special case. An upload
  // leaves the texture bound on the active unit, so callers select unit 0 first and bind the
  // returned name themselves.
  GLuint TextureFor(const Texture* t) {
    if (!t || t->width() <= 0 || t->height() <= 0) return whiteTexture;
    GpuTexture& g = textures[t->id()];
    g.lastUsed = frame;
    if (g.tex && g.version == t->version()) return g.tex;
    if (!g.tex) glGenTextures(1, &g.tex);
    // The GL name is kept when the contents change; glTexImage2D below replaces the storage, so
    // the new image may have another size.
    g.version = t->version();
    glBindTexture(GL_TEXTURE_2D, g.tex);
    // Images keep their top row first; GL's first row is the bottom one, where v = 0.
    Bitmap flipped = t->image();
    flipped.FlipRows();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.pixels().data());
    bool smooth = t->filter() == TextureFilter::Bilinear;
    // A single texel has no smaller levels to blend with, so it is filtered without mipmaps. The
    // minification filter must agree with this choice: a mipmap filter on a texture lacking its
    // levels makes the texture incomplete.
    bool mips = smooth && (t->width() > 1 || t->height() > 1);
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mips     ? GL_LINEAR_MIPMAP_LINEAR
                    : smooth ? GL_LINEAR
                             : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    GLint wrap = t->wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return g.tex;
  }

  // Returns the uploaded mesh, refreshing it when its version has changed. The reference stays
  // valid for the draw, because map insertions do not move entries and eviction waits for
  // EndFrame. The mesh's vertex array is left bound after an upload but not on a cache hit, so the
  // caller binds it in either case.
  GpuMesh& MeshFor(const Mesh& m) {
    GpuMesh& g = meshes[m.id()];
    g.lastUsed = frame;
    if (g.vao && g.version == m.version()) return g;
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      // Twelve floats, 48 bytes, per vertex: position at float 0, normal at 3, uv at 6 and colour
      // at 8. The packing loop below must write the same order.
      constexpr GLsizei stride = 12 * sizeof(float);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(3 * sizeof(float)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(6 * sizeof(float)));
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(8 * sizeof(float)));
      // The index buffer binding is stored in the vertex array, so it is made while that array is
      // bound. Later updates bind the array again and thereby get the right index buffer for
      // glBufferData.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    } else {
      glBindVertexArray(g.vao);
    }
    g.version = m.version();
    // Interleaved: position, normal, uv, colour; missing attributes get neutral values.
    const auto& v = m.vertices();
    const auto& n = m.normals();
    const auto& uv = m.uv();
    const auto& c = m.colors();
    scratch.resize(v.size() * 12);
    for (std::size_t i = 0; i < v.size(); ++i) {
      float* o = &scratch[i * 12];
      // An attribute array must be either empty or at least as long as the vertices, since it is
      // indexed without a check. Missing normals point up, missing uvs are zero and missing
      // colours are white, which leaves the material's colour unchanged.
      Vec3 nn = n.empty() ? Vec3::Up() : n[i];
      Vec2 t = uv.empty() ? Vec2{} : uv[i];
      Color col = c.empty() ? Color::White() : c[i];
      float vals[12] = {v[i].x, v[i].y, v[i].z, nn.x,  nn.y,  nn.z,
                        t.x,    t.y,    col.r,  col.g, col.b, col.a};
      std::copy(vals, vals + 12, o);
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, Bytes(scratch.size() * sizeof(float)), scratch.data(),
                 GL_STATIC_DRAW);
    const auto& idx = m.triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, Bytes(idx.size() * sizeof(std::uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    g.indexCount = Count(idx.size());
    return g;
  }

  // Frees what has gone unused for more than kEvictAfterFrames: an entry last used in frame 10
  // survives frame 310 and goes in frame 311. This is also how copies of meshes and textures that
  // no longer exist are let go, as nothing tells the cache about their end.
  void Evict() {
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (frame - it->second.lastUsed > kEvictAfterFrames) {
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = textures.begin(); it != textures.end();) {
      if (frame - it->second.lastUsed > kEvictAfterFrames) {
        glDeleteTextures(1, &it->second.tex);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Deletes the GL objects once; `alive` makes repeats return at once, so Release followed by the
  // destructor is fine. The context that made the objects must be current, as the delete calls act
  // on whichever context is.
  void ReleaseAll() {
    if (!alive) return;
    alive = false;
    for (auto& [id, g] : meshes) {
      glDeleteVertexArrays(1, &g.vao);
      glDeleteBuffers(1, &g.vbo);
      glDeleteBuffers(1, &g.ibo);
    }
    meshes.clear();
    for (auto& [id, g] : textures) glDeleteTextures(1, &g.tex);
    textures.clear();
    DropTarget();
    GLuint vaos[] = {particleVao, uiVao};
    for (GLuint a : vaos)
      if (a) glDeleteVertexArrays(1, &a);
    GLuint bufs[] = {particleVbo, uiVbo};
    for (GLuint b : bufs)
      if (b) glDeleteBuffers(1, &b);
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    GLuint progs[] = {litProgram, particleProgram, uiProgram};
    for (GLuint p : progs)
      if (p) glDeleteProgram(p);
  }
};

// Returns a ready backend, or nullptr with `error` set after releasing whatever had been made. The
// context must be current on this thread, which the version query tests: it gives null without
// one.
std::unique_ptr<GlBackend> GlBackend::Create(const GlBackendOptions& options, std::string& error) {
  if (!glGetString(GL_VERSION)) {
    error = "no current OpenGL ES context";
    return nullptr;
  }
  auto d = std::make_unique<Impl>();
  d->options = options;
  d->litProgram = Link(kLitVertex, kLitFragment, error);
  if (d->litProgram) d->particleProgram = Link(kParticleVertex, kParticleFragment, error);
  if (d->particleProgram) d->uiProgram = Link(kUiVertex, kUiFragment, error);
  // The links are chained, each tried only if the one before succeeded, so testing the last
  // program covers all three and `error` keeps the first failure.
  if (!d->uiProgram) {
    d->ReleaseAll();
    return nullptr;
  }
  GLuint p = d->litProgram;
  auto& u = d->lit;
  u.model = glGetUniformLocation(p, "uModel");
  u.viewProj = glGetUniformLocation(p, "uViewProj");
  u.normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
  u.uvTransform = glGetUniformLocation(p, "uUvTransform");
  u.texture = glGetUniformLocation(p, "uTexture");
  u.color = glGetUniformLocation(p, "uColor");
  u.emission = glGetUniformLocation(p, "uEmission");
  u.unlit = glGetUniformLocation(p, "uUnlit");
  u.ambient = glGetUniformLocation(p, "uAmbient");
  u.lightDir = glGetUniformLocation(p, "uLightDir");
  u.lightColor = glGetUniformLocation(p, "uLightColor");
  u.pointCount = glGetUniformLocation(p, "uPointCount");
  u.pointPos = glGetUniformLocation(p, "uPointPos");
  u.pointColor = glGetUniformLocation(p, "uPointColor");
  u.pointRange = glGetUniformLocation(p, "uPointRange");
  d->particleViewProj = glGetUniformLocation(d->particleProgram, "uViewProj");
  d->uiScreen = glGetUniformLocation(d->uiProgram, "uScreen");
  d->uiTexture = glGetUniformLocation(d->uiProgram, "uTexture");

  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &d->whiteTexture);
  glBindTexture(GL_TEXTURE_2D, d->whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minification filter expects mipmaps, and this texture has none, so without this
  // line it would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // Particles: position, corner (-1..1), colour.
  glGenVertexArrays(1, &d->particleVao);
  glGenBuffers(1, &d->particleVbo);
  glBindVertexArray(d->particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, d->particleVbo);
  // Nine floats, 36 bytes, per vertex, in the order DrawParticles packs them.
  constexpr GLsizei pstride = 9 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, pstride, Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, pstride, Offset(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, pstride, Offset(5 * sizeof(float)));

  // UI: the draw list's own vertices, uploaded as they are.
  static_assert(sizeof(UiVertex) == 9 * sizeof(float));
  glGenVertexArrays(1, &d->uiVao);
  glGenBuffers(1, &d->uiVbo);
  glBindVertexArray(d->uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, d->uiVbo);
  constexpr GLsizei ustride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ustride, Offset(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ustride, Offset(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ustride, Offset(offsetof(UiVertex, color)));
  glBindVertexArray(0);

  d->CheckError("setup");
  if (!d->error.empty()) {
    error = d->error;
    d->ReleaseAll();
    return nullptr;
  }
  return std::unique_ptr<GlBackend>(new GlBackend(std::move(d)));
}

GlBackend::GlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlBackend::~GlBackend() {
  Release();
}

void GlBackend::Release() {
  impl_->ReleaseAll();
}

// Hands over the stored error and clears it, which lets CheckError record the next one. An empty
// string means nothing was recorded.
std::string GlBackend::TakeError() {
  std::string e;
  e.swap(impl_->error);
  return e;
}

// Counts entries until they are evicted, including those not drawn lately.
std::size_t GlBackend::cachedMeshes() const {
  return impl_->meshes.size();
}
std::size_t GlBackend::cachedTextures() const {
  return impl_->textures.size();
}

// Opens a frame: picks the target, advances the frame clock and clears. It returns false for an
// empty size, after Release, or when the offscreen target cannot be made.
bool GlBackend::BeginFrame(int width, int height, Color clear) {
  Impl& d = *impl_;
  if (!d.alive || width <= 0 || height <= 0) return false;
  if (d.options.offscreen) {
    if (!d.EnsureTarget(width, height)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  ++d.frame;
  d.frameW = width;
  d.frameH = height;
  d.inFrame = true;
  glViewport(0, 0, width, height);
  // glClear obeys the write masks, so a depth mask left off would leave the old depth in place.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  return true;
}

// Draws one camera's meshes in the order given. Several cameras can share a frame: each call
// clears depth, so a later camera lands on top of earlier ones, and clears colour only if the
// camera asks for it. The clear happens even with no meshes.
void GlBackend::DrawMeshes(const CameraView& camera, const Lighting& lighting,
                           std::span<const MeshDraw> meshes) {
  Impl& d = *impl_;
  if (!d.alive || !d.inFrame) return;
  if (camera.clearColor) {
    const Color& c = camera.background;
    glClearColor(c.r, c.g, c.b, c.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (meshes.empty()) return;
  Mat4 viewProj = camera.projection * camera.view;
  glUseProgram(d.litProgram);
  const auto& u = d.lit;
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProj.m);
  glUniform1i(u.texture, 0);
  glUniform3f(u.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
  // Without a directional light the colour is black, so the direction has no effect, but the
  // uniforms are still set because they keep their values from the previous call.
  Vec3 dir = lighting.hasDirectional ? lighting.direction : Vec3{0, 0, 1};
  Color lc = lighting.hasDirectional ? lighting.directional : Color::Black();
  glUniform3f(u.lightDir, dir.x, dir.y, dir.z);
  glUniform3f(u.lightColor, lc.r, lc.g, lc.b);
  // The local arrays hold four lights, so kMaxPointLights must not exceed 4, nor the size of the
  // shader's arrays.
  int pc = std::clamp(lighting.pointCount, 0, Lighting::kMaxPointLights);
  float pos[12] = {}, col[12] = {}, range[4] = {1, 1, 1, 1};
  for (int i = 0; i < pc; ++i) {
    const auto& p = lighting.points[static_cast<std::size_t>(i)];
    float* o = &pos[i * 3];
    o[0] = p.position.x, o[1] = p.position.y, o[2] = p.position.z;
    float* c = &col[i * 3];
    c[0] = p.color.r, c[1] = p.color.g, c[2] = p.color.b;
    range[i] = p.range;
  }
  glUniform1i(u.pointCount, pc);
  glUniform3fv(u.pointPos, 4, pos);
  glUniform3fv(u.pointColor, 4, col);
  glUniform1fv(u.pointRange, 4, range);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glActiveTexture(GL_TEXTURE0);
  for (const MeshDraw& m : meshes) {
    const Material& mat = *m.material;
    bool blended = mat.IsBlended();
    if (blended) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Blended surfaces are tested against depth but do not write it, so they do not hide what is
      // drawn behind them later. They blend correctly only over what is already there, so opaque
      // meshes should come first in the span.
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    if (mat.doubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    }
    // Front faces wind clockwise on screen; a mirrored transform turns them around.
    glFrontFace(m.mirrored ? GL_CCW : GL_CW);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, m.model.m);
    float nm[9];
    Mat3NormalMatrix(m.model, nm);
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, nm);
    glUniform4f(u.uvTransform, mat.mainTextureScale.x, mat.mainTextureScale.y,
                mat.mainTextureOffset.x, mat.mainTextureOffset.y);
    glUniform4f(u.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
    glUniform3f(u.emission, mat.emission.r, mat.emission.g, mat.emission.b);
    glUniform1i(u.unlit, mat.unlit ? 1 : 0);
    // The upload inside TextureFor binds the texture as a side effect, and a cache hit does not,
    // so the bind is made here for both.
    glBindTexture(GL_TEXTURE_2D, d.TextureFor(mat.mainTexture.get()));
    GpuMesh& g = d.MeshFor(*m.mesh);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
  }
  // Restores the neutral state the other draw calls and the next clear start from. Unbinding the
  // vertex array also keeps later index buffer bindings from changing the last mesh.
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  d.CheckFrameError("DrawMeshes");
}

void GlBackend::DrawParticles(const CameraView& camera, std::span<const ParticleQuad> particles) {
  Impl& d = *impl_;
  if (!d.alive || !d.inFrame || particles.empty()) return;
  auto& v = d.scratch;
  v.clear();
  // Six vertices of nine floats each, 54 floats per particle.
  v.reserve(particles.size() * 6 * 9);
  const Vec2 corners[6] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
  for (const ParticleQuad& p : particles) {
    // Corners run from -1 to 1, so half the size is the reach: a particle of size 2 extends 1 unit
    // each way along the camera's right and up, which keeps it facing the camera.
    float h = p.size * 0.5f;
    for (Vec2 c : corners) {
      Vec3 at = p.position + camera.right * (c.x * h) + camera.up * (c.y * h);
      float vals[9] = {at.x, at.y, at.z, c.x, c.y, p.color.r, p.color.g, p.color.b, p.color.a};
      v.insert(v.end(), vals, vals + 9);
    }
  }
  Mat4 viewProj = camera.projection * camera.view;
  glUseProgram(d.particleProgram);
  glUniformMatrix4fv(d.particleViewProj, 1, GL_FALSE, viewProj.m);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Particles are hidden by nearer meshes but write no depth, so overlapping ones blend instead of
  // cutting each other out. They are drawn in the order given, after the meshes they should cover.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(d.particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, d.particleVbo);
  glBufferData(GL_ARRAY_BUFFER, Bytes(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, Count(particles.size() * 6));
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  d.CheckFrameError("DrawParticles");
}

// Draws the UI over what the frame holds, with depth testing off, so later batches cover earlier
// ones. The vertices are uploaded once and each batch draws its own range with its own texture.
void GlBackend::DrawUi(std::span<const UiVertex> vertices, std::span<const UiBatch> batches) {
  Impl& d = *impl_;
  if (!d.alive || !d.inFrame || vertices.empty()) return;
  glUseProgram(d.uiProgram);
  glUniform2f(d.uiScreen, static_cast<float>(d.frameW), static_cast<float>(d.frameH));
  glUniform1i(d.uiTexture, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(d.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, d.uiVbo);
  glBufferData(GL_ARRAY_BUFFER, Bytes(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const UiBatch& b : batches) {
    // A batch reaching past the uploaded vertices is skipped, since drawing it would read beyond
    // the buffer: with 12 vertices, first 6 and count 6 is drawn, first 9 and count 6 is not.
    if (b.vertexCount == 0 || b.firstVertex + b.vertexCount > vertices.size()) continue;
    glBindTexture(GL_TEXTURE_2D, d.TextureFor(b.texture));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), Count(b.vertexCount));
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  d.CheckFrameError("DrawUi");
}

// Closes the frame and averages a multisampled target into the readable one. Eviction runs here,
// when no draw still holds a cached entry.
void GlBackend::EndFrame() {
  Impl& d = *impl_;
  if (!d.alive || !d.inFrame) return;
  d.inFrame = false;
  if (d.options.offscreen && d.resolveFbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.resolveFbo);
    // A multisample resolve needs source and destination rectangles of the same size, which the
    // shared frame size guarantees.
    glBlitFramebuffer(0, 0, d.frameW, d.frameH, 0, 0, d.frameW, d.frameH, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
  }
  d.hasFrame = true;
  d.Evict();
  d.CheckFrameError("EndFrame");
}

// Copies the last frame into `out`, top row first, and replaces its size. It returns false before
// the first EndFrame or after Release, leaving `out` alone. A GL error does not change the result;
// it is left for TakeError.
bool GlBackend::ReadPixels(Bitmap& out) {
  Impl& d = *impl_;
  if (!d.alive || !d.hasFrame) return false;
  // Reads the resolved copy when there is one, otherwise the drawing target itself, or framebuffer
  // 0 when not offscreen.
  GLuint source = d.options.offscreen ? (d.resolveFbo ? d.resolveFbo : d.fbo) : 0;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  out = Bitmap(d.frameW, d.frameH);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, d.frameW, d.frameH, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, d.options.offscreen ? d.fbo : 0);
  out.FlipRows();  // GL reads the bottom row first
  // Unchecked frames leave their errors for this check to find.
  d.CheckError(d.options.checkErrors ? "ReadPixels" : "the frame or ReadPixels");
  return true;
}

}  // namespace engine::gl
