#pragma once
// Small builders for screens made in code: a rectangle placed at a point of its parent or
// filling it, a picture and a centred label on it. Every screen of the game and the SDK's
// windows are built from these.
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class World;
class Node;
class RectTransform;
class Image;
class Text;

/// A rectangle of `size` whose pivot sits `position` away from the point `anchor` of its
/// parent (anchors as fractions of the parent: {0.5, 1} is the middle of its top edge).
RectTransform& PlaceRect(World& world, Node& parent, std::string_view name, Vec2 anchor,
                         Vec2 position, Vec2 size);
/// A rectangle that covers its parent.
RectTransform& FillRect(World& world, Node& parent, std::string_view name);
/// An image on the rectangle. Not a raycast target unless asked: a decoration never blocks a
/// press meant for what lies below it.
Image& AddPicture(RectTransform& rect, Color color, std::string_view texture = {},
                  bool raycastTarget = false);
/// A centred text placed like PlaceRect; never a raycast target.
Text& AddLabel(World& world, Node& parent, std::string_view name, std::string text, Vec2 anchor,
               Vec2 position, Vec2 size, float fontSize, Color color, bool bold);

}  // namespace engine
