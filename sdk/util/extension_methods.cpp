/*
 * Implements the non-template half of the engine helpers: one-shot event listeners, error lines,
 * walks over the node tree, position edits and small colour, text and image conversions. One-shot
 * listeners are owned by a list picked by the current world, and a new registration first clears
 * out those that have fired. The tag searches and the layer change share one pre-order walk that a
 * callback can stop, while the name searches recurse on their own. The single-axis setters read a
 * vector, replace one component through Change and write it back.
 */
#include "sdk/util/extension_methods.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <mutex>
#include <random>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "sdk/storage/date_time.h"
#include "sdk/util/layers.h"

namespace TessalySDKSlim {

namespace ext_detail {

void LogError(const std::string& text) {
  if (engine::World* world = engine::World::Current()) world->log().Error(text);
}

void OnceListener::Fire() {
  if (done_) return;
  // Set before the callback runs, so that raising the same event from inside the callback returns
  // at the check above instead of running it a second time.
  done_ = true;
  if (callback_) callback_();
  event_->Unsubscribe(this, &OnceListener::Fire);
}

namespace {

// Listeners stay allocated until the next registration after they fired, so that a raise in
// progress never meets a freed one (and the event skips a dead one anyway).
struct OnceListeners {
  std::vector<std::unique_ptr<OnceListener>> list;
};
engine::WorldLocal<OnceListeners> s_WorldListeners;
thread_local OnceListeners t_WorldlessListeners;

// Picks the owner list for new listeners: the current world's, or this thread's own list when
// there is no world.
OnceListeners& Listeners() {
  return engine::World::Current() ? s_WorldListeners.get() : t_WorldlessListeners;
}

}  // namespace

}  // namespace ext_detail

namespace {

// The hash generator of GetUniqueHash: shared by every thread, hence the lock.
std::mutex& SyncLock() {
  static std::mutex m;
  return m;
}
// Seeded once, on the first call. Each draw changes the generator's state, so a caller must hold
// SyncLock while drawing.
std::mt19937& HashRandom() {
  static std::mt19937 r{std::random_device{}()};
  return r;
}

}  // namespace

// ---- callbacks ----

void ExtensionMethods::RegisterOnce(engine::Event<>& i_Action, std::function<void()> i_Callback) {
  auto& listeners = ext_detail::Listeners().list;
  // Only fired listeners are dropped; one whose event has not been raised stays owned here, since
  // the event was given just a raw pointer to it.
  std::erase_if(listeners, [](const auto& l) { return l->done(); });
  auto listener = std::make_unique<ext_detail::OnceListener>(i_Action, std::move(i_Callback));
  i_Action.Subscribe(listener.get(), &ext_detail::OnceListener::Fire);
  // Moving the unique_ptr hands over ownership but leaves the listener at its address, so the
  // pointer subscribed above stays valid, also when the vector grows.
  listeners.push_back(std::move(listener));
}

// ---- diagnostics ----

void ExtensionMethods::LogReferenceError(std::string_view i_ClassName,
                                         std::string_view i_MemberName) {
  ext_detail::LogError(std::string(i_ClassName) + "-" + std::string(i_MemberName) +
                       ": Error, check your references!");
}

void ExtensionMethods::Process(const std::exception& i_Exception, std::string_view i_Class,
                               std::string_view i_FunctionName) {
  ext_detail::LogError(std::string(i_Class) + "-" + std::string(i_FunctionName) +
                       " - Error: " + i_Exception.what() + "  Stack: ");
}

// ---- hierarchy searches ----

engine::Node* ExtensionMethods::FindDeepChild(engine::Node* aParent, std::string_view aName) {
  if (!aParent) return nullptr;
  // All direct children are compared before any subtree is entered, so a near match beats a deeper
  // one. With children B (holding an X) and X, this returns the direct X, whereas Search returns
  // the one under B. Inactive nodes count as well.
  for (engine::Node* child : aParent->children())
    if (child->sceneObject().name == aName) return child;
  for (engine::Node* child : aParent->children())
    if (engine::Node* found = FindDeepChild(child, aName)) return found;
  return nullptr;
}

engine::Node* ExtensionMethods::Search(engine::Node* i_Target, std::string_view i_Name) {
  if (!i_Target) return nullptr;
  if (i_Target->sceneObject().name == i_Name) return i_Target;
  // Finishes one child's whole subtree before going to the next child, which is what makes the
  // result the first in pre-order.
  for (engine::Node* child : i_Target->children())
    if (engine::Node* found = Search(child, i_Name)) return found;
  return nullptr;
}

// Climbs one parent at a time until the name is found below the current node, the level limit is
// reached or there is no parent left. With i_Deep 3 it tries i_Parent, its parent and its
// grandparent; with 1 or less, only i_Parent. A non-null result does not prove that the name was
// found, because the last node tried is returned either way.
engine::Node* ExtensionMethods::FindParentThatHasChild(engine::Node* i_Parent,
                                                       std::string_view i_Name, int i_Deep) {
  engine::Node* current = i_Parent;
  int level = 1;
  while (current) {
    if (FindDeepChild(current, i_Name)) break;
    if (level < i_Deep && current->parent()) {
      current = current->parent();
      ++level;
    } else {
      break;
    }
  }
  return current;
}

engine::SceneObject* ExtensionMethods::FindWithTag(engine::World& world, std::string_view tag) {
  engine::SceneObject* hit = nullptr;
  for (engine::SceneObject* root : world.Roots()) {
    // The walk returns false only when the callback stopped it, so a false here means a hit and
    // the remaining roots need no visit. A root that is inactive returns true and the search goes
    // on.
    bool more = ext_detail::VisitPreOrder(root->node(), false, [&](engine::Node& n) {
      if (n.sceneObject().tag != tag) return true;
      hit = &n.sceneObject();
      return false;
    });
    if (!more) break;
  }
  return hit;
}

std::vector<engine::SceneObject*> ExtensionMethods::FindAllWithTag(engine::World& world,
                                                                   std::string_view tag) {
  std::vector<engine::SceneObject*> out;
  for (engine::SceneObject* root : world.Roots())
    ext_detail::VisitPreOrder(root->node(), false, [&](engine::Node& n) {
      if (n.sceneObject().tag == tag) out.push_back(&n.sceneObject());
      return true;
    });
  return out;
}

std::vector<std::string> ExtensionMethods::LoadedScenes(engine::World& world) {
  // Objects kept across scene loads belong to no loaded scene.
  std::vector<std::string> scenes;
  for (engine::SceneObject* root : world.Roots()) {
    if (root->keptAcrossScenes()) continue;
    const std::string& s = root->sceneName();
    // Keeps one entry per scene name, in the order in which the roots first mention it. A scene is
    // known here only through its roots, so one without any is not listed.
    if (std::find(scenes.begin(), scenes.end(), s) == scenes.end()) scenes.push_back(s);
  }
  return scenes;
}

void ExtensionMethods::SetLayerRecursively(engine::Node& i_Node, std::string_view i_LayerName) {
  SetLayerRecursively(i_Node, Layers::NameToLayer(i_LayerName));
}

void ExtensionMethods::SetLayerRecursively(engine::Node& i_Node, int i_LayerNumber) {
  // The name overload makes no check of its own and relies on this one to turn away a negative
  // number.
  if (i_LayerNumber < 0) return;
  ext_detail::VisitPreOrder(i_Node, true, [&](engine::Node& n) {
    n.sceneObject().layer = i_LayerNumber;
    return true;
  });
}

void ExtensionMethods::SetActiveRecursivelyF(engine::SceneObject& i_Object, bool i_State,
                                             bool i_IncludeSelf) {
  if (i_IncludeSelf) i_Object.SetActive(i_State);
  // Iterates over a copy, so a change to the child list during SetActive cannot disturb the loop.
  // Grandchildren keep their own state.
  std::vector<engine::Node*> children = i_Object.node().children();
  for (engine::Node* child : children) child->sceneObject().SetActive(i_State);
}

void ExtensionMethods::ActivateChildren(engine::SceneObject& i_Object, bool i_Activate) {
  // The object is switched before its children, and the child list is copied only afterwards, so
  // children added or removed by this call are taken into account.
  i_Object.SetActive(i_Activate);
  std::vector<engine::Node*> children = i_Object.node().children();
  for (engine::Node* child : children) ActivateChildren(child->sceneObject(), i_Activate);
}

void ExtensionMethods::SetParent(engine::Component& i_Component, engine::Node* i_Parent) {
  engine::Node& node = i_Component.node();
  if (node.parent() != i_Parent) node.SetParent(i_Parent, true);
}

engine::Bounds ExtensionMethods::ComputeTotalBounds(engine::Node& i_Target) {
  constexpr float kMax = std::numeric_limits<float>::max();
  // The box starts inside out, so the first grow replaces every limit. Ranges -1..2 and 1..5 on
  // one axis then give -1..5.
  engine::Vec3 lo{kMax, kMax, kMax};
  engine::Vec3 hi{-kMax, -kMax, -kMax};
  auto grow = [&](engine::Vec3 a, engine::Vec3 b) {
    lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
    hi = {std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)};
  };
  engine::SceneObject& target = i_Target.sceneObject();
  std::vector<engine::MeshRenderer*> renderers =
      target.GetComponentsInChildren<engine::MeshRenderer>(false);
  // Makes sure the node's own renderer is counted. If the list already holds it, the second visit
  // changes nothing, as min and max give the same limits again.
  AddIfNotNull(renderers, target.GetComponent<engine::MeshRenderer>());
  for (engine::MeshRenderer* r : renderers) {
    const engine::Bounds b = r->bounds();
    grow(b.min(), b.max());
  }
  // Without this the limits would still be inside out when the box is built.
  if (renderers.empty()) grow(i_Target.position(), i_Target.position());
  return engine::Bounds::FromMinMax(lo, hi);
}

// ---- positions ----

void ExtensionMethods::Reset(engine::Node& i_Node) {
  i_Node.SetLocalPosition(engine::Vec3::Zero());
  i_Node.SetLocalRotation(engine::Quat::Identity());
  i_Node.SetLocalScale(engine::Vec3::One());
}

void ExtensionMethods::AddX(engine::Node& i_Node, float i_Amount) {
  engine::Vec3 p = i_Node.position();
  p.x += i_Amount;
  i_Node.SetPosition(p);
}
void ExtensionMethods::AddY(engine::Node& i_Node, float i_Amount) {
  engine::Vec3 p = i_Node.position();
  p.y += i_Amount;
  i_Node.SetPosition(p);
}
// The amount is in the parent's space, while AddX and AddY shift the world position.
void ExtensionMethods::AddLocalY(engine::Node& i_Node, float i_Amount) {
  engine::Vec3 p = i_Node.localPosition();
  p.y += i_Amount;
  i_Node.SetLocalPosition(p);
}
void ExtensionMethods::SetX(engine::Node& i_Node, float i_Value) {
  i_Node.SetPosition(Change(i_Node.position(), i_Value));
}
void ExtensionMethods::SetY(engine::Node& i_Node, float i_Value) {
  i_Node.SetPosition(Change(i_Node.position(), std::nullopt, i_Value));
}
void ExtensionMethods::SetZ(engine::Node& i_Node, float i_Value) {
  i_Node.SetPosition(Change(i_Node.position(), std::nullopt, std::nullopt, i_Value));
}
void ExtensionMethods::SetLocalX(engine::Node& i_Node, float i_Value) {
  i_Node.SetLocalPosition(Change(i_Node.localPosition(), i_Value));
}
void ExtensionMethods::SetLocalY(engine::Node& i_Node, float i_Value) {
  i_Node.SetLocalPosition(Change(i_Node.localPosition(), std::nullopt, i_Value));
}
void ExtensionMethods::SetLocalZ(engine::Node& i_Node, float i_Value) {
  i_Node.SetLocalPosition(Change(i_Node.localPosition(), std::nullopt, std::nullopt, i_Value));
}
void ExtensionMethods::SetLocalScaleX(engine::Node& i_Node, float i_Value) {
  i_Node.SetLocalScale(Change(i_Node.localScale(), i_Value));
}
void ExtensionMethods::SetLocalScaleY(engine::Node& i_Node, float i_Value) {
  i_Node.SetLocalScale(Change(i_Node.localScale(), std::nullopt, i_Value));
}
void ExtensionMethods::SetLocalScaleZ(engine::Node& i_Node, float i_Value) {
  i_Node.SetLocalScale(Change(i_Node.localScale(), std::nullopt, std::nullopt, i_Value));
}

// An empty optional keeps the old component, while 0 is a real value: {1, 2, 3} with x empty and y
// 0 becomes {1, 0, 3}.
engine::Vec3 ExtensionMethods::Change(engine::Vec3 org, std::optional<float> x,
                                      std::optional<float> y, std::optional<float> z) {
  return {x.value_or(org.x), y.value_or(org.y), z.value_or(org.z)};
}

engine::Vec3 ExtensionMethods::Round(engine::Vec3 v) {
  // The product is kept in a float on purpose: 1.005f * 100 is exactly 100.5 in single
  // precision, which must go to the even 100. nearbyint rounds halves to even in the default
  // rounding mode.
  auto round2 = [](float c) {
    const float scaled = c * 100.0f;
    // For example 0.125 scales to 12.5 and gives 0.12, while 0.375 scales to 37.5 and gives 0.38.
    return std::nearbyint(scaled) / 100.0f;
  };
  return {round2(v.x), round2(v.y), round2(v.z)};
}

std::string ExtensionMethods::GetUniqueHash() {
  std::int64_t r;
  {
    // The lock covers just the draw; everything after it works on local values.
    std::lock_guard<std::mutex> lock(SyncLock());
    // Both ends of this distribution are inclusive, so the largest int32 is never drawn.
    std::uniform_int_distribution<std::int64_t> draw(std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max() - 1);
    r = draw(HashRandom());
  }
  // The hash of a local date-time: the low 32 bits of its 62-bit tick count XOR the high 30.
  const auto ticks = static_cast<std::uint64_t>(DateTime::LocalNow().Ticks) & ((1ULL << 62) - 1);
  const auto h = static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32);
  // Multiplied as unsigned because that wraps by definition, where signed overflow would be
  // undefined. With r = -1 and h = 5 the product is 0xFFFFFFFB, printed as "-5"; if either factor
  // is 0 the text is "0".
  const auto product = static_cast<std::uint32_t>(static_cast<std::uint32_t>(r) * h);
  return std::to_string(static_cast<std::int32_t>(product));
}

// ---- colour, text and images ----

void ExtensionMethods::SetAlpha(engine::Material& i_Material, float i_Alpha) {
  i_Material.color.a = i_Alpha;
}

void ExtensionMethods::SetAlpha(engine::Text* i_Text, float i_Alpha) {
  if (!IsNull(i_Text)) i_Text->SetAlpha(i_Alpha);
}

engine::Color& ExtensionMethods::SetAlpha(engine::Color& i_Color, float i_Alpha) {
  i_Color.a = i_Alpha;
  return i_Color;
}

std::string ExtensionMethods::SetColor(std::string_view i_String, engine::Color i_Color) {
  auto byte = [](float c) {
    // Clamping first keeps each channel within 255, so it fits two hex digits and the six digits
    // plus terminator fit the buffer. The colour (1, 0.5, 0) gives 255, 128 (from 127.5) and 0,
    // hence FF8000. Alpha is not written.
    return static_cast<unsigned>(std::nearbyint(engine::Clamp01(c) * 255.0f));
  };
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", byte(i_Color.r), byte(i_Color.g), byte(i_Color.b));
  return "<color=#" + std::string(hex) + ">" + std::string(i_String) + "</color>";
}

Sprite ExtensionMethods::ConvertToSprite(std::shared_ptr<engine::Texture> i_Texture) {
  Sprite s;
  // The size must be read before the move below empties i_Texture. A null texture leaves the
  // sprite's default rect and a null texture pointer.
  if (i_Texture)
    s.rect = {0, 0, static_cast<float>(i_Texture->width()),
              static_cast<float>(i_Texture->height())};
  s.texture = std::move(i_Texture);
  return s;
}

}  // namespace TessalySDKSlim
