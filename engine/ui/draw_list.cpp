#include "engine/ui/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace ui_detail {

namespace {

// A layer is a root canvas, or a nested one that sorts itself. Graphics are gathered into one
// flat list (their layer and the order they were met in) and sorted on (layer's sort order,
// layer's discovery, visit order): the order a stable sort of the layers then their contents
// gives, without a list per layer or a stable sort's buffer.
struct Layer {
  Canvas* canvas;
  int sortingOrder;
};
struct Found {
  Graphic* graphic;
  std::size_t layer;
  std::size_t seq;
};
struct Gathering {
  std::vector<Layer> layers;
  std::vector<Found> found;
};

void Visit(SceneObject& o, std::size_t layer, Gathering& g, bool isLayerRoot) {
  if (!o.IsAlive() || !o.activeSelf()) return;
  if (!isLayerRoot) {
    if (Canvas* nested = o.GetComponent<Canvas>()) {
      if (!nested->enabled()) return;  // hides everything below it
      if (nested->overrideSorting()) {
        g.layers.push_back({nested, nested->sortingOrder()});
        layer = g.layers.size() - 1;
      }
    }
  }
  for (auto& c : o.components()) {
    if (!c->IsAlive() || !c->enabled()) continue;
    if (auto* graphic = detail::CastComponent<Graphic>(c.get()))
      g.found.push_back({graphic, layer, g.found.size()});
  }
  for (Node* child : o.node().children()) Visit(child->sceneObject(), layer, g, false);
}

// Kept per world, so that a frame reuses the lists' storage.
Gathering& GatheringOf(World& world) {
  static const std::size_t slot = detail::NextWorldLocalId();
  return *static_cast<Gathering*>(world.LocalSlot(
      slot, [] { return static_cast<void*>(new Gathering()); },
      [](void* p) { delete static_cast<Gathering*>(p); }));
}

}  // namespace

void CollectGraphics(World& world, std::vector<LayerEntry>& out) {
  out.clear();
  Gathering& g = GatheringOf(world);
  g.layers.clear();
  g.found.clear();
  world.ForEachOfType<Canvas>([&g](Canvas& c) {
    if (!c.isRootCanvas() || !c.enabled()) return;
    g.layers.push_back({&c, c.sortingOrder()});
    Visit(c.sceneObject(), g.layers.size() - 1, g, true);
  });
  std::sort(g.found.begin(), g.found.end(), [&g](const Found& a, const Found& b) {
    const int sa = g.layers[a.layer].sortingOrder, sb = g.layers[b.layer].sortingOrder;
    if (sa != sb) return sa < sb;
    return a.layer != b.layer ? a.layer < b.layer : a.seq < b.seq;
  });
  for (const Found& f : g.found) out.push_back({f.graphic, g.layers[f.layer].canvas});
}

}  // namespace ui_detail

void BuildUiDrawList(World& world, UiDrawList& out) {
  out.Clear();
  Canvas::LayoutActive(world);
  std::vector<ui_detail::LayerEntry>& entries = out.entries_;
  ui_detail::CollectGraphics(world, entries);
  std::vector<Vec2>& shape = out.shape_;
  for (auto& e : entries) {
    UiDrawItem item;
    item.graphic = e.graphic;
    item.canvas = e.canvas;
    item.sortingOrder = e.canvas->sortingOrder();
    item.corners = e.graphic->rectTransform().GetWorldCorners();
    item.color = e.graphic->drawColor();
    if (auto* img = dynamic_cast<const Image*>(e.graphic)) {
      item.kind = UiDrawItem::Kind::Image;
      item.texture = img->texture();
      shape.clear();
      img->BuildShape(shape);
      item.firstVertex = out.vertices.size();
      const Vec3 o = item.corners[0];
      const Vec3 right = item.corners[3] - o, up = item.corners[1] - o;
      for (Vec2 uv : shape) out.vertices.push_back({o + right * uv.x + up * uv.y, uv, item.color});
      item.vertexCount = out.vertices.size() - item.firstVertex;
    } else if (auto* txt = dynamic_cast<const Text*>(e.graphic)) {
      item.kind = UiDrawItem::Kind::Text;
      item.text = txt->text();
      item.font = txt->font();
      const Vec3 scale = txt->node().lossyScale();
      item.fontSize = txt->fontSize() * std::fabs(scale.y);
      item.alignment = txt->alignment();
      item.wordWrap = txt->wordWrap();
      item.bold = txt->bold();
      item.effect = txt->effect();
      item.effect.distance = {item.effect.distance.x * std::fabs(scale.x),
                              item.effect.distance.y * std::fabs(scale.y)};
      item.effect.color.a *= item.color.a;
    } else {
      continue;  // a graphic kind the renderer does not know
    }
    out.items.push_back(item);
  }
}

}  // namespace engine
