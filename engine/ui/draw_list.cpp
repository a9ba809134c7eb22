/*
 * Turns the active canvases into a flat list that a renderer can walk back to front.
 * BuildUiDrawList lays out the UI first, then CollectGraphics walks each enabled root canvas,
 * gathers its graphics into layers, sorts those and flattens them. Each Image or Text becomes one
 * item. Images also append triangles to the shared vertex array, which an item addresses by first
 * index and count.
 */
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

struct Layer {
  Canvas* canvas;
  std::vector<Graphic*> graphics;
};

// Layers are named by index, because push_back can move the vector's storage during the recursion.
// A nested canvas without overrideSorting adds to the layer it was reached in. The caller has
// already opened the layer of a root canvas, so isLayerRoot skips the canvas check there.
void Visit(SceneObject& o, std::size_t layer, std::vector<Layer>& layers, bool isLayerRoot) {
  if (!o.IsAlive() || !o.activeSelf()) return;
  if (!isLayerRoot) {
    if (Canvas* nested = o.GetComponent<Canvas>()) {
      if (!nested->enabled()) return;  // hides everything below it
      if (nested->overrideSorting()) {
        layers.push_back({nested, {}});
        layer = layers.size() - 1;
      }
    }
  }
  for (auto& c : o.components()) {
    if (!c->IsAlive() || !c->enabled()) continue;
    if (auto* g = detail::CastComponent<Graphic>(c.get())) layers[layer].graphics.push_back(g);
  }
  for (Node* child : o.node().children()) Visit(child->sceneObject(), layer, layers, false);
}

}  // namespace

void CollectGraphics(World& world, std::vector<LayerEntry>& out) {
  out.clear();
  std::vector<Layer> layers;
  for (Canvas* c : world.FindAllOfType<Canvas>()) {
    if (!c->isRootCanvas() || !c->enabled()) continue;
    layers.push_back({c, {}});
    Visit(c->sceneObject(), layers.size() - 1, layers, true);
  }
  // Equal sort orders keep their creation (root) or hierarchy (nested) order.
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
    return a.canvas->sortingOrder() < b.canvas->sortingOrder();
  });
  for (auto& l : layers)
    for (Graphic* g : l.graphics) out.push_back({g, l.canvas});
}

}  // namespace ui_detail

void BuildUiDrawList(World& world, UiDrawList& out) {
  out.Clear();
  Canvas::LayoutActive(world);
  std::vector<ui_detail::LayerEntry> entries;
  ui_detail::CollectGraphics(world, entries);
  std::vector<Vec2> shape;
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
      // Corners 0, 3 and 1 span the rectangle, so rotation and scale carry over: uv (0.5, 1) lands
      // in the middle of the upper edge.
      const Vec3 o = item.corners[0];
      const Vec3 right = item.corners[3] - o, up = item.corners[1] - o;
      for (Vec2 uv : shape) out.vertices.push_back({o + right * uv.x + up * uv.y, uv, item.color});
      item.vertexCount = out.vertices.size() - item.firstVertex;
    } else if (auto* txt = dynamic_cast<const Text*>(e.graphic)) {
      item.kind = UiDrawItem::Kind::Text;
      item.text = txt->text();
      item.font = txt->font();
      const Vec3 scale = txt->node().lossyScale();
      // Text size follows the node's scale: 40 at a y scale of 0.5 gives 20 pixels. A mirrored
      // node must not make it negative.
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
