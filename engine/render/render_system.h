#pragma once
// RenderSystem: the world service that draws each frame. After the components' late update it
// gathers the cameras (ascending depth), the enabled mesh renderers with their world matrices,
// the live particles of particle systems and the UI draw list, and hands them to the attached
// backend. With no backend attached (tests, the simulator, a headless run without frames) it
// does nothing at all.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/render_backend.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;

class RenderSystem : public WorldSystem {
 public:
  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  struct Settings {
    Color ambientLight{0.4f, 0.4f, 0.45f, 1};
    /// The frame's colour when no camera is active.
    Color clearColor = Color::Black();
    /// Particle squares are this many times a particle's size (its drawn diameter).
    float particleScale = 1.0f;
  };
  Settings settings;

  /// Draws every following frame through `backend`; nullptr detaches.
  void SetBackend(std::shared_ptr<RenderBackend> backend);
  RenderBackend* backend() const { return backend_.get(); }

  /// Makes a texture known under the asset name that UI images use.
  void RegisterTexture(std::string name, std::shared_ptr<Texture> texture);
  /// The texture of that name, or nullptr.
  std::shared_ptr<Texture> FindTexture(std::string_view name) const;
  /// Makes a font known under the asset name that UI texts use.
  void RegisterFont(std::string name, std::shared_ptr<Font> font);
  /// The font of that name; "" (or an unknown name, with a warning) is the default font,
  /// loaded on first use. nullptr when no font can be loaded (texts are then not drawn).
  std::shared_ptr<Font> FindFont(std::string_view name);

  /// Draws one frame now through the backend (also what the frame's render step does), into
  /// the target size when one is set, else at the screen's size.
  void Render();
  /// Sets the size the render step draws at: the screen's picture scaled to `width` x
  /// `height` (a drawing buffer kept smaller than the screen to save pixels); 0 x 0 draws at
  /// the screen's size again.
  void SetTargetSize(int width, int height);
  /// Draws one frame now into a target of `width` x `height` pixels: the screen's picture
  /// scaled to that size (stretched when the aspect differs), for frames saved at another
  /// size than the screen's. False when nothing was drawn (no backend, no size, or the backend
  /// skipped the frame).
  bool RenderAt(int width, int height);
  /// Frames drawn through a backend so far.
  long framesRendered() const { return frames_; }

  // Called by the components while they are enabled.
  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  void Add(Light& l);
  void Remove(Light& l);

  void OnRender(World& world) override;
  /// After every other render-step system, so the frame shows their work.
  int SystemOrder() const override { return 1000; }

 private:
  void DrawCamera(const Camera& cam, bool first);
  void BuildLighting();
  void BuildUi(Vec2 scale);
  void AppendText(const UiDrawItem& item);
  bool Drawable(const MeshRenderer& r);

  World& world_;
  std::shared_ptr<RenderBackend> backend_;
  // The enabled renderers, in the order they were enabled. Adding and removing take constant
  // time (a level's table adds and removes hundreds): an entry stands for its renderer only
  // while the renderer is live and still listed under the entry's number, which a removal
  // changes; the other entries are dropped before a draw, or once they are half the list.
  struct ListedRenderer {
    Ref<MeshRenderer> renderer;
    std::uint64_t listing;
  };
  bool Current(const ListedRenderer& entry) const;
  void PruneRenderers();
  std::vector<ListedRenderer> renderers_;
  std::size_t staleRenderers_ = 0;
  std::vector<Ref<Light>> lights_;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class T>
  using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;
  NameMap<std::shared_ptr<Texture>> textures_;
  NameMap<std::shared_ptr<Font>> fonts_;
  std::shared_ptr<Font> defaultFont_;
  bool defaultFontTried_ = false;
  void WarnOnce(const std::string& text);
  std::unordered_set<std::string> warned_;
  std::unordered_map<std::uint64_t, std::pair<std::uint64_t, bool>> meshChecks_;  // id: version, ok
  Material defaultMaterial_;
  long frames_ = 0;
  int targetW_ = 0, targetH_ = 0;  // 0: the screen's size

  // Per-frame scratch, kept to reuse its memory.
  Lighting lighting_;
  std::vector<MeshDraw> draws_;
  std::vector<MeshDraw> blended_;
  std::vector<float> blendedDepth_;
  std::vector<ParticleQuad> particles_;
  std::vector<ParticleQuad> particlesSorted_;
  std::vector<std::pair<float, std::size_t>> particleKeys_;
  std::vector<std::size_t> blendedOrder_;
  std::vector<std::pair<Camera*, std::size_t>> camerasFound_;
  std::vector<Camera*> cameras_;
  UiDrawList uiList_;
  std::vector<UiVertex> uiVertices_;
  std::vector<UiBatch> uiBatches_;
  // Each text's glyphs as last laid out, with what they were laid out from: a text that shows
  // the same string in the same box is not broken into lines again every frame. Entries of
  // texts not drawn in the last frame are dropped.
  struct TextLayout {
    const Font* font = nullptr;
    std::string text;
    float size = 0;
    Vec2 box;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wordWrap = false;
    long frame = 0;  // the last frame that drew it
    std::vector<GlyphQuad> glyphs;
  };
  std::unordered_map<const void*, TextLayout> textLayouts_;
  long uiFrame_ = 0;
};

}  // namespace engine
