#pragma once
// The draw list: everything the UI shows this frame, back to front, for a renderer to walk.
// Canvas layers come in ascending sort order; inside a layer, graphics in hierarchy order
// (parents before children, siblings in order). Positions are screen pixels (origin bottom-left)
// with the node's z.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace engine {

class Canvas;
class Graphic;
class World;

struct UiVertex {
  Vec3 position;  // screen pixels
  Vec2 uv;        // 0..1 across the rectangle, (0,0) lower-left
  Color color;
};

struct UiDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  const Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;  // the layer
  int sortingOrder = 0;
  /// Lower-left, upper-left, upper-right, lower-right, in screen pixels.
  std::array<Vec3, 4> corners{};
  /// Colour times tint.
  Color color;
  // Image: the texture's asset name (empty: solid colour) and the visible part as a triangle
  // list in UiDrawList::vertices.
  std::string_view texture;
  std::size_t firstVertex = 0;
  std::size_t vertexCount = 0;
  // Text: the string, its line height in pixels and its placement inside the corners.
  std::string_view text;
  std::string_view font;
  float fontSize = 0;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool wordWrap = true;
  bool bold = false;
  /// The text's shadow or outline; its distance in pixels and its colour with the text's alpha.
  TextEffect effect;
};

namespace ui_detail {
struct LayerEntry {
  Graphic* graphic;
  Canvas* canvas;
};
/// Every active, enabled graphic inside enabled canvases, in draw order (back to front).
void CollectGraphics(World& world, std::vector<LayerEntry>& out);
}  // namespace ui_detail

/// Strings and the graphic pointers stay valid until the UI is changed or destroyed.
struct UiDrawList {
  std::vector<UiDrawItem> items;
  std::vector<UiVertex> vertices;
  void Clear() {
    items.clear();
    vertices.clear();
  }

 private:
  friend void BuildUiDrawList(World& world, UiDrawList& out);
  // The build's scratch, kept with the list so that a frame reuses its storage.
  std::vector<ui_detail::LayerEntry> entries_;
  std::vector<Vec2> shape_;
};

/// Lays out every canvas and refills `out` with what is visible now.
void BuildUiDrawList(World& world, UiDrawList& out);

}  // namespace engine
