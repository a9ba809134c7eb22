/*
 * Collects what a frame shows from the world and hands it to a render backend as plain lists.
 * RenderAt orders the cameras by depth, gathers the lighting once, draws each camera's meshes and
 * particles, and finishes with the UI over everything. The lists are members that are cleared and
 * refilled, which reuses their storage from frame to frame. Mesh checks, text layouts and warnings
 * already given are also remembered between frames to avoid repeated work.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/particle_system.h"
#include "engine/core/camera.h"
#include "engine/core/scene_object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

// Layers outside 0 to 31 are in no mask; the range test also keeps the shift defined. Mask 5 holds
// layers 0 and 2.
bool InMask(std::uint32_t mask, int layer) {
  return layer >= 0 && layer < 32 && ((mask >> static_cast<unsigned>(layer)) & 1u) != 0;
}

// The sign of the linear part's determinant: negative when an odd number of axes is mirrored.
bool IsMirrored(const Mat4& m) {
  // Scale (-1, 1, 1) gives a determinant of -1 and counts as mirrored; (-1, -1, 1) gives 1 and
  // does not, since two flips restore the winding.
  float det = m.m[0] * (m.m[5] * m.m[10] - m.m[9] * m.m[6]) -
              m.m[4] * (m.m[1] * m.m[10] - m.m[9] * m.m[2]) +
              m.m[8] * (m.m[1] * m.m[6] - m.m[5] * m.m[2]);
  return det < 0;
}

Color Times(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

template <class T>
void Prune(std::vector<Ref<T>>& v) {
  std::erase_if(v, [](const Ref<T>& r) { return !r; });
}

}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackend(std::shared_ptr<RenderBackend> backend) {
  backend_ = std::move(backend);
}

void RenderSystem::RegisterTexture(std::string name, std::shared_ptr<Texture> texture) {
  textures_[std::move(name)] = std::move(texture);
}

std::shared_ptr<Texture> RenderSystem::FindTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

void RenderSystem::RegisterFont(std::string name, std::shared_ptr<Font> font) {
  fonts_[std::move(name)] = std::move(font);
}

// Tries the name, then the default font, which is loaded on first need. That attempt is made once
// even if it fails, so a missing file is not opened again for each text.
std::shared_ptr<Font> RenderSystem::FindFont(std::string_view name) {
  if (!name.empty()) {
    auto it = fonts_.find(name);
    if (it != fonts_.end() && it->second) return it->second;
    WarnOnce("RenderSystem: unknown font '" + std::string(name) + "', using the default font");
  }
  if (!defaultFontTried_) {
    defaultFontTried_ = true;
    std::string error;
    defaultFont_ = Font::Load(Font::DefaultPath(), error);
    if (!defaultFont_)
      WarnOnce("RenderSystem: no default font (" + error + "); texts are not drawn");
  }
  return defaultFont_;
}

void RenderSystem::WarnOnce(const std::string& text) {
  if (warned_.insert(text).second) world_.log().Warning(text);
}

// Components remove themselves when disabled (destruction disables them first), so the lists
// hold live entries; the frame prunes anything else before drawing.
void RenderSystem::Add(MeshRenderer& r) {
  if (r.listed_) return;
  r.listed_ = true;
  // The number ties the entry to this one listing: add, remove, add leaves entries 1 and 3 while
  // the renderer holds 3, so the mesh is not drawn twice.
  renderers_.push_back({Ref<MeshRenderer>(r), ++r.listing_});
}
void RenderSystem::Remove(MeshRenderer& r) {
  if (!r.listed_) return;
  r.listed_ = false;
  ++r.listing_;
  // The entry stays behind, and the list is swept only when more than half of it is stale: with
  // ten entries, the sixth removal does it.
  if (++staleRenderers_ * 2 > renderers_.size()) PruneRenderers();
}
bool RenderSystem::Current(const ListedRenderer& entry) const {
  const MeshRenderer* r = entry.renderer.get();
  return r && r->listed_ && r->listing_ == entry.listing;
}
// Keeps the order of the remaining entries, which is the order opaque meshes are drawn in.
void RenderSystem::PruneRenderers() {
  std::erase_if(renderers_, [this](const ListedRenderer& e) { return !Current(e); });
  staleRenderers_ = 0;
}
void RenderSystem::Add(Light& l) {
  if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.emplace_back(l);
}
void RenderSystem::Remove(Light& l) {
  std::erase_if(lights_, [&](const Ref<Light>& x) { return !x || x.get() == &l; });
}

void RenderSystem::OnRender(World&) {
  if (backend_) Render();
}

void RenderSystem::Render() {
  if (targetW_ > 0 && targetH_ > 0)
    RenderAt(targetW_, targetH_);
  else
    RenderAt(world_.screen().width, world_.screen().height);
}

void RenderSystem::SetTargetSize(int width, int height) {
  const bool set = width > 0 && height > 0;
  targetW_ = set ? width : 0;
  targetH_ = set ? height : 0;
}

bool RenderSystem::RenderAt(int width, int height) {
  if (!backend_) return false;
  const int w = world_.screen().width, h = world_.screen().height;
  // The screen size divides the UI scale further down, so zero must be stopped here.
  if (w <= 0 || h <= 0 || width <= 0 || height <= 0) return false;

  // By depth; cameras of equal depth in the order they were found (a plain sort on both, as a
  // stable sort would allocate its buffer every frame).
  std::vector<std::pair<Camera*, std::size_t>>& found = camerasFound_;
  found.clear();
  world_.ForEachOfType<Camera>([&found](Camera& c) {
    if (c.IsActiveAndEnabled()) found.emplace_back(&c, found.size());
  });
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first->depth != b.first->depth ? a.first->depth < b.first->depth : a.second < b.second;
  });
  std::vector<Camera*>& cameras = cameras_;
  cameras.clear();
  for (const auto& [camera, index] : found) cameras.push_back(camera);

  // With no camera the frame is still cleared and the UI still drawn.
  Color clear = cameras.empty() ? settings.clearColor : cameras.front()->backgroundColor;
  if (!backend_->BeginFrame(width, height, clear)) return false;
  BuildLighting();
  for (std::size_t i = 0; i < cameras.size(); ++i) DrawCamera(*cameras[i], i == 0);
  // The UI is laid out in screen pixels; a target of another size gets it scaled.
  BuildUi({static_cast<float>(width) / static_cast<float>(w),
           static_cast<float>(height) / static_cast<float>(h)});
  backend_->DrawUi(uiVertices_, uiBatches_);
  backend_->EndFrame();
  ++frames_;
  return true;
}

// Runs once per frame, before the cameras that share the result. Point lights are taken in list
// order until four are in; further ones are ignored.
void RenderSystem::BuildLighting() {
  Prune(lights_);
  lighting_ = {};
  lighting_.ambient = settings.ambientLight;
  // Starting from -1 lets a light of intensity 0 qualify, and the strict comparison below keeps
  // the earlier of two equal ones.
  float strongest = -1;
  for (auto& ref : lights_) {
    Light& l = *ref;
    if (!l.IsActiveAndEnabled()) continue;
    if (l.type == Light::Type::Directional) {
      // One directional light: the strongest.
      if (l.intensity > strongest) {
        strongest = l.intensity;
        lighting_.hasDirectional = true;
        lighting_.direction = l.node().forward().Normalized();
        lighting_.directional = Times(l.color, l.intensity);
      }
    } else if (lighting_.pointCount < Lighting::kMaxPointLights) {
      auto& p = lighting_.points[static_cast<std::size_t>(lighting_.pointCount++)];
      p.position = l.node().position();
      p.color = Times(l.color, l.intensity);
      p.range = std::max(l.range, 1e-3f);
    }
  }
}

// Validates a mesh once per version and keeps the verdict under its id. A fresh entry holds
// version 0 while meshes start at 1, so a first sight is validated. The caller must have checked
// that r.mesh is set.
bool RenderSystem::Drawable(const MeshRenderer& r) {
  const Mesh& m = *r.mesh;
  auto& check = meshChecks_[m.id()];
  if (check.first != m.version()) {
    std::string problem = m.Validate();
    check = {m.version(), problem.empty()};
    if (!problem.empty())
      WarnOnce("MeshRenderer on '" + r.name() + "': mesh '" + m.name + "' not drawn: " + problem);
  }
  return check.second && !m.triangles().empty();
}

// Draws opaque meshes, then blended ones, then particles, as blending needs what lies behind to be
// there first. BuildLighting must have run for this frame.
void RenderSystem::DrawCamera(const Camera& cam, bool first) {
  CameraView view;
  view.view = cam.worldToCameraMatrix();
  view.projection = cam.projectionMatrix();
  const Node& cn = cam.node();
  view.position = cn.position();
  view.right = cn.right();
  view.up = cn.up();
  view.forward = cn.forward();
  view.background = cam.backgroundColor;
  view.clearColor = first;

  // The loop below dereferences each entry unchecked, which holds only after this sweep.
  PruneRenderers();
  if (meshChecks_.size() > 4096) meshChecks_.clear();  // forget meshes long gone
  draws_.clear();
  blended_.clear();
  blendedDepth_.clear();
  for (const ListedRenderer& entry : renderers_) {
    MeshRenderer& r = *entry.renderer;
    if (!r.IsActiveAndEnabled() || !r.mesh) continue;
    if (!InMask(cam.cullingMask, r.sceneObject().layer)) continue;
    if (!Drawable(r)) continue;
    MeshDraw d;
    d.mesh = r.mesh.get();
    d.material = r.material ? r.material.get() : &defaultMaterial_;
    d.model = r.node().localToWorld();
    d.mirrored = IsMirrored(d.model);
    if (d.material->IsBlended()) {
      blended_.push_back(d);
      // Depth runs along the view direction, not as a distance: from the origin looking along +Z,
      // a box centre at (9, 0, 4) has depth 4.
      blendedDepth_.push_back(
          Dot(d.model.MultiplyPoint(d.mesh->bounds().center) - view.position, view.forward));
    } else {
      draws_.push_back(d);
    }
  }
  // Blended surfaces far to near, so nearer ones blend over farther ones.
  std::vector<std::size_t>& order = blendedOrder_;
  // Sorts indices instead of the larger MeshDraw records; equal depths fall back to list order,
  // which std::sort alone would not ensure.
  order.resize(blended_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return blendedDepth_[a] != blendedDepth_[b] ? blendedDepth_[a] > blendedDepth_[b] : a < b;
  });
  for (std::size_t i : order) draws_.push_back(blended_[i]);
  backend_->DrawMeshes(view, lighting_, draws_);

  particles_.clear();
  world_.ForEachOfType<ParticleSystem>([&](ParticleSystem& ps) {
    if (!ps.enabled() || !InMask(cam.cullingMask, ps.sceneObject().layer)) return;
    for (const Particle& p : ps.particles()) {
      ParticleQuad q;
      q.position = ps.WorldPosition(p);
      q.size = p.size * settings.particleScale;
      q.color = p.color;
      particles_.push_back(q);
    }
  });
  if (!particles_.empty()) {
    // Far to near; equal distances keep their order (sorted on the index too).
    std::vector<std::pair<float, std::size_t>>& keyed = particleKeys_;
    keyed.resize(particles_.size());
    for (std::size_t i = 0; i < particles_.size(); ++i)
      keyed[i] = {Dot(particles_[i].position - view.position, view.forward), i};
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<ParticleQuad>& sorted = particlesSorted_;
    sorted.clear();
    for (auto& k : keyed) sorted.push_back(particles_[k.second]);
    // Leaves the sorted list in particles_ and its old storage in the scratch, so both keep their
    // capacity.
    particles_.swap(sorted);
    backend_->DrawParticles(view, particles_);
  }
}

// Merges neighbouring items of one texture into a batch, but not across another texture, since
// later items cover earlier ones: textures A, A, B, A give three batches.
void RenderSystem::BuildUi(Vec2 scale) {
  uiVertices_.clear();
  uiBatches_.clear();
  ++uiFrame_;
  // In frame 10 a layout last used in frame 9 stays and one from frame 8 goes, so texts no longer
  // shown free their glyphs.
  std::erase_if(textLayouts_, [this](const auto& e) { return e.second.frame < uiFrame_ - 1; });
  BuildUiDrawList(world_, uiList_);
  auto batchFor = [&](const Texture* tex) {
    if (uiBatches_.empty() || uiBatches_.back().texture != tex)
      uiBatches_.push_back({tex, uiVertices_.size(), 0});
    return &uiBatches_.back();
  };
  for (const UiDrawItem& item : uiList_.items) {
    if (item.kind == UiDrawItem::Kind::Text) {
      AppendText(item);
      continue;
    }
    if (item.vertexCount == 0) continue;
    const Texture* tex = nullptr;
    if (!item.texture.empty()) {
      auto it = textures_.find(item.texture);
      if (it != textures_.end()) {
        tex = it->second.get();
      } else {
        WarnOnce("RenderSystem: UI texture '" + std::string(item.texture) +
                 "' is not registered; drawn as plain colour");
      }
    }
    // Must come before the insert: a new batch records the current vertex count as its start.
    UiBatch* b = batchFor(tex);
    auto first = uiList_.vertices.begin() + static_cast<std::ptrdiff_t>(item.firstVertex);
    uiVertices_.insert(uiVertices_.end(), first,
                       first + static_cast<std::ptrdiff_t>(item.vertexCount));
    b->vertexCount += item.vertexCount;
  }
  // Scaling last keeps the cached text layouts in screen pixels, whatever the target size. With a
  // 1920 x 1080 screen and a 960 x 540 target, (400, 200) becomes (200, 100).
  if (scale.x != 1.0f || scale.y != 1.0f)
    for (UiVertex& v : uiVertices_) {
      v.position.x *= scale.x;
      v.position.y *= scale.y;
    }
}

void RenderSystem::AppendText(const UiDrawItem& item) {
  if (item.text.empty() || item.fontSize <= 0) return;
  auto font = FindFont(item.font);
  if (!font) return;
  // The rectangle's own frame: origin at its lower-left corner, axes along its edges, so a
  // rotated or scaled element carries its text with it.
  Vec3 o = item.corners[0];
  Vec3 ex = item.corners[3] - o, ey = item.corners[1] - o;
  Vec2 box{ex.Length(), ey.Length()};
  // An edge of almost no length has no direction to divide out; a screen axis takes its place.
  Vec3 ux = box.x > 1e-6f ? ex / box.x : Vec3{1, 0, 0};
  Vec3 uy = box.y > 1e-6f ? ey / box.y : Vec3{0, 1, 0};
  // Glyphs are stored relative to the box, so an element that only moves, turns or changes colour
  // reuses them; a change to any compared input lays the text out again.
  TextLayout& laid = textLayouts_[item.graphic];
  if (laid.font != font.get() || laid.text != item.text || laid.size != item.fontSize ||
      !(laid.box == box) || laid.alignment != item.alignment || laid.wordWrap != item.wordWrap) {
    laid.font = font.get();
    laid.text.assign(item.text);
    laid.size = item.fontSize;
    laid.box = box;
    laid.alignment = item.alignment;
    laid.wordWrap = item.wordWrap;
    laid.glyphs.clear();
    font->Layout(item.text, item.fontSize, box, item.alignment, item.wordWrap, laid.glyphs);
  }
  // Stamped on reuse as well, or BuildUi would drop the layout while it is still shown.
  laid.frame = uiFrame_;
  const std::vector<GlyphQuad>& glyphs = laid.glyphs;
  if (glyphs.empty()) return;
  const Texture* atlas = font->atlas().get();
  if (uiBatches_.empty() || uiBatches_.back().texture != atlas)
    uiBatches_.push_back({atlas, uiVertices_.size(), 0});
  const std::size_t first = uiVertices_.size();
  // Offsets follow the box's own axes, so a shadow turns with its element. A glyph takes two
  // triangles, six vertices; with an outline its nine copies make 54.
  auto glyphsAt = [&](Vec2 offset, Color color) {
    auto at = [&](float x, float y, float u, float v) {
      uiVertices_.push_back({o + ux * (x + offset.x) + uy * (y + offset.y), {u, v}, color});
    };
    for (const GlyphQuad& g : glyphs) {
      at(g.min.x, g.min.y, g.uvMin.x, g.uvMin.y);
      at(g.min.x, g.max.y, g.uvMin.x, g.uvMax.y);
      at(g.max.x, g.max.y, g.uvMax.x, g.uvMax.y);
      at(g.min.x, g.min.y, g.uvMin.x, g.uvMin.y);
      at(g.max.x, g.max.y, g.uvMax.x, g.uvMax.y);
      at(g.max.x, g.min.y, g.uvMax.x, g.uvMin.y);
    }
  };
  // The effect's copies first, so the text itself is drawn over them.
  const TextEffect& fx = item.effect;
  if (fx.style == TextEffect::Style::Shadow) {
    glyphsAt(fx.distance, fx.color);
  } else if (fx.style == TextEffect::Style::Outline) {
    // Eight copies round the glyphs: the sides and the corners of the thickness.
    const float dx = std::fabs(fx.distance.x), dy = std::fabs(fx.distance.y);
    for (Vec2 d : {Vec2{dx, 0}, Vec2{-dx, 0}, Vec2{0, dy}, Vec2{0, -dy}, Vec2{dx, dy},
                   Vec2{-dx, dy}, Vec2{dx, -dy}, Vec2{-dx, -dy}})
      glyphsAt(d, fx.color);
  }
  glyphsAt({}, item.color);
  // One batch covers the effect copies and the text, as all use the same atlas.
  uiBatches_.back().vertexCount += uiVertices_.size() - first;
}

}  // namespace engine
