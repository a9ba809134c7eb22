#pragma once
// The SDK's small operations on engine objects, collections, vectors and callbacks: null-safe
// invocation, hierarchy searches by name or tag, null-checked collection edits, component-wise
// position edits and diagnostics that log in one fixed format. Everything runs on the main
// thread except GetUniqueHash.
//
// "Null" for a value means: an empty pointer or handle, a destroyed engine object, an empty
// callback or optional. Values of other types are never null.
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/bounds.h"
#include "engine/ui/button.h"
#include "sdk/util/sprite.h"
#include "sdk/util/type_name.h"

namespace engine {
class Material;
class Text;
class Texture;
}  // namespace engine

namespace TessalySDKSlim {

namespace ext_detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {};
template <class T>
struct IsNullable : std::false_type {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsNullable<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsNullable<std::weak_ptr<T>> : std::false_type {};
template <class T>
struct IsNullable<std::function<T>> : std::true_type {};
template <class T>
struct IsNullable<std::optional<T>> : std::true_type {};

/// Whether a value counts as null (see the file comment).
template <class T>
bool IsNullValue(const T& v) {
  if constexpr (std::is_pointer_v<T>) {
    if (v == nullptr) return true;
    using P = std::remove_cv_t<std::remove_pointer_t<T>>;
    if constexpr (std::is_base_of_v<engine::Object, P>) return !v->IsAlive();
    return false;
  } else if constexpr (std::is_null_pointer_v<T>) {
    return true;
  } else if constexpr (IsRef<T>::value || IsNullable<T>::value) {
    return !v;
  } else {
    return false;
  }
}

/// The engine object a value points to, or nullptr (for type tests).
template <class T>
const engine::Object* AsObject(const T& v) {
  if constexpr (std::is_pointer_v<T>) {
    using P = std::remove_cv_t<std::remove_pointer_t<T>>;
    if constexpr (std::is_polymorphic_v<P>) return dynamic_cast<const engine::Object*>(v);
    return nullptr;
  } else if constexpr (IsRef<T>::value) {
    return AsObject(v.get());
  } else if constexpr (IsNullable<T>::value && requires { v.get(); }) {
    return AsObject(v.get());
  } else {
    return nullptr;
  }
}

/// The result of a typed search on a node: the node itself, its scene object, or its
/// component of type T.
template <class T>
T* ResultOf(engine::Node& node) {
  if constexpr (std::is_same_v<T, engine::Node>) {
    return &node;
  } else if constexpr (std::is_same_v<T, engine::SceneObject>) {
    return &node.sceneObject();
  } else {
    return node.sceneObject().GetComponent<T>();
  }
}

/// Pre-order walk from `start`; without `includeInactive`, objects not active in the
/// hierarchy are skipped with everything below them. `f` returns false to stop.
template <class F>
bool VisitPreOrder(engine::Node& start, bool includeInactive, F&& f) {
  engine::SceneObject& o = start.sceneObject();
  if (!o.IsAlive()) return true;
  if (!includeInactive && !o.activeInHierarchy()) return true;
  if (!f(start)) return false;
  // A copy: the callback may re-parent or create children.
  std::vector<engine::Node*> children = start.children();
  for (engine::Node* c : children)
    if (!VisitPreOrder(*c, includeInactive, f)) return false;
  return true;
}

/// Writes an error line on the current world's log (nothing without a world).
void LogError(const std::string& text);

/// A one-shot listener of an event without arguments (RegisterOnce).
class OnceListener : public engine::Object {
 public:
  OnceListener(engine::Event<>& event, std::function<void()> callback)
      : event_(&event), callback_(std::move(callback)) {}
  ~OnceListener() override { MarkDead(); }
  void Fire();
  bool done() const { return done_; }

 private:
  engine::Event<>* event_;
  std::function<void()> callback_;
  bool done_ = false;
};

}  // namespace ext_detail

/// A type to leave out of AddIfNotNull: values whose object is of this type (or derived
/// from it) are not added. A default-constructed TypeRef excludes nothing.
class TypeRef {
 public:
  TypeRef() = default;
  template <class T>
  static TypeRef Of() {
    TypeRef t;
    t.matches_ = [](const engine::Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
    return t;
  }
  bool IsNull() const { return matches_ == nullptr; }
  /// Whether the object is of this type or of a type derived from it.
  bool IsAssignableFrom(const engine::Object* o) const { return matches_ && o && matches_(o); }

 private:
  bool (*matches_)(const engine::Object*) = nullptr;
};

class ExtensionMethods {
 public:
  // ---- null-safe invocation and callbacks ----

  /// Calls the callback when it is set; what it throws is not caught.
  template <class... A, class... V>
  static void InvokeSafe(const std::function<void(A...)>& i_Action, V&&... i_Values) {
    if (i_Action) i_Action(std::forward<V>(i_Values)...);
  }
  /// Raises the event when there is one.
  template <class... A>
  static void InvokeSafe(const engine::Event<A...>* i_Event, std::type_identity_t<A>... args) {
    if (i_Event) i_Event->Raise(args...);
  }
  /// For each element in index order, InvokeSafe(i_Action, element).
  template <class Range, class F>
  static void ForEach2(Range& i_Array, const F& i_Action) {
    for (auto& e : i_Array) InvokeSafe(i_Action, e);
  }
  /// Adds to the event a listener that runs `i_Callback` (when set) at the event's next
  /// raise only, then removes itself; the event's other listeners stay.
  static void RegisterOnce(engine::Event<>& i_Action, std::function<void()> i_Callback);
  /// Adds the handler to the button's click event when both are there.
  template <class T>
  static void AddListener(engine::Button* i_Button, T* i_Target, void (T::*i_Action)()) {
    if (!IsNull(i_Button) && i_Target && i_Action) i_Button->onClick.Subscribe(i_Target, i_Action);
  }
  static void AddListener(engine::Button* i_Button, void (*i_Action)()) {
    if (!IsNull(i_Button) && i_Action) i_Button->onClick.Subscribe(i_Action);
  }
  /// Removes the handler from the button's click event when both are there.
  template <class T>
  static void RemoveListener(engine::Button* i_Button, T* i_Target, void (T::*i_Action)()) {
    if (!IsNull(i_Button) && i_Target && i_Action)
      i_Button->onClick.Unsubscribe(i_Target, i_Action);
  }
  static void RemoveListener(engine::Button* i_Button, void (*i_Action)()) {
    if (!IsNull(i_Button) && i_Action) i_Button->onClick.Unsubscribe(i_Action);
  }

  // ---- diagnostics (error lines) ----

  /// True when the reference is empty or its object was destroyed.
  template <class T>
  static bool IsNull(const T& i_Object) {
    return ext_detail::IsNullValue(i_Object);
  }
  /// Logs "{class}: {function} @ {variable} is null" when the target is null.
  template <class T>
  static void ShowDebugErrorIfNull(const T& i_Target, std::string_view i_ClassName,
                                   std::string_view i_FuncName, std::string_view i_VariableName) {
    if (IsNull(i_Target))
      ext_detail::LogError(std::string(i_ClassName) + ": " + std::string(i_FuncName) + " @ " +
                           std::string(i_VariableName) + " is null");
  }
  /// Logs "{class}-{member}: Error, check your references!" when the item is null.
  template <class T>
  static void ReferenceCheck(const T& i_Item, std::string_view i_ClassName,
                             std::string_view i_MemberName) {
    if (IsNull(i_Item)) LogReferenceError(i_ClassName, i_MemberName);
  }
  /// The same for a list: one line, at the first null element, then stops.
  template <class T>
  static void ReferenceCheck(const std::vector<T>& i_Items, std::string_view i_ClassName,
                             std::string_view i_MemberName) {
    for (const T& item : i_Items) {
      if (IsNull(item)) {
        LogReferenceError(i_ClassName, i_MemberName);
        return;
      }
    }
  }
  /// Logs "{class}-{function} - Error: {message}  Stack: {stack}" (C++ errors carry no stack,
  /// so that part is empty).
  static void Process(const std::exception& i_Exception, std::string_view i_Class,
                      std::string_view i_FunctionName);
  /// The object's component of type T; when it has none, logs "Expected to find component of
  /// type {type} but found none {object}" and returns nullptr.
  template <class T>
  static T* GetSafeComponent(const engine::SceneObject* i_Object) {
    T* c = IsNull(i_Object) ? nullptr : i_Object->GetComponent<T>();
    if (!c)
      ext_detail::LogError("Expected to find component of type " + TypeNameOf<T>() +
                           " but found none " +
                           (IsNull(i_Object) ? std::string("null") : i_Object->ToString()));
    return c;
  }

  // ---- collections ----

  /// False when the list or the item is null; otherwise whether a non-null element equals it.
  template <class Range, class T>
  static bool Contains(const Range* i_Array, const T& i_Item) {
    if (!i_Array || IsNull(i_Item)) return false;
    for (const auto& e : *i_Array)
      if (!IsNull(e) && e == i_Item) return true;
    return false;
  }
  template <class Range, class T>
  static bool Contains(const Range& i_Array, const T& i_Item) {
    return Contains(&i_Array, i_Item);
  }
  /// Appends at the end.
  template <class T, class V>
  static void EnQueue(std::vector<T>& i_List, V&& i_Item) {
    i_List.push_back(std::forward<V>(i_Item));
  }
  /// Removes and returns element 0; a null (default) value when the list is empty.
  template <class T>
  static T DeQueue(std::vector<T>& i_List) {
    if (i_List.empty()) return T{};
    T first = std::move(i_List.front());
    i_List.erase(i_List.begin());
    return first;
  }
  /// The element, or a null (default) value when the index is outside the list.
  template <class T>
  static T GetItem(const std::vector<T>& i_List, int i_Index) {
    if (i_Index < 0 || static_cast<std::size_t>(i_Index) >= i_List.size()) return T{};
    return i_List[static_cast<std::size_t>(i_Index)];
  }
  /// The element at a uniform index from the world's generator; the list must not be empty.
  template <class T>
  static T& GetRandomItem(std::vector<T>& i_List, engine::Random& i_Random) {
    return i_List[static_cast<std::size_t>(i_Random.Range(0, static_cast<int>(i_List.size())))];
  }
  template <class T>
  static T& GetRandomItem(std::vector<T>& i_List) {
    return GetRandomItem(i_List, engine::World::Get().random());
  }
  /// Exchanges elements i and j.
  template <class T>
  static void Swap(std::vector<T>& list, int i, int j) {
    using std::swap;
    swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
  /// Forward Fisher-Yates: for each i, swaps i with a uniform j in [i, count).
  template <class T>
  static void Shuffle(std::vector<T>& i_List, engine::Random& i_Random) {
    const int count = static_cast<int>(i_List.size());
    for (int i = 0; i < count; ++i) Swap(i_List, i, i_Random.Range(i, count));
  }
  template <class T>
  static void Shuffle(std::vector<T>& i_List) {
    Shuffle(i_List, engine::World::Get().random());
  }
  /// Adds the value when it is not null.
  template <class T, class V>
  static void AddIfNotNull(std::vector<T>& i_List, const V& i_Value) {
    if (!IsNull(i_Value)) i_List.push_back(i_Value);
  }
  /// Adds the value when it is not null and not of the excluded type.
  template <class T, class V>
  static void AddIfNotNull(std::vector<T>& i_List, const V& i_Value, TypeRef i_Exclude) {
    if (IsNull(i_Value) || i_Exclude.IsAssignableFrom(ext_detail::AsObject(i_Value))) return;
    i_List.push_back(i_Value);
  }
  /// Sorted list: unless the value is null, of the excluded type or already in the list, adds
  /// it under the first free key from i_KeyOrder up to 9999 (a key above 9999 is used as it
  /// is). When that key is taken too, nothing is added and an error is logged.
  template <class T, class V>
  static void AddIfNotNull(std::map<int, T>& i_List, const V& i_Value, TypeRef i_Exclude,
                           int i_KeyOrder) {
    if (IsNull(i_Value) || i_Exclude.IsAssignableFrom(ext_detail::AsObject(i_Value))) return;
    for (const auto& [k, v] : i_List)
      if (v == i_Value) return;
    int key = i_KeyOrder;
    while (key < k_MaxSortedKey && i_List.count(key)) ++key;
    if (!i_List.emplace(key, i_Value).second)
      ext_detail::LogError("AddIfNotNull: no free key from " + std::to_string(i_KeyOrder) +
                           " up to " + std::to_string(k_MaxSortedKey) + ", value not added.");
  }
  /// Adds the value when it is not null and not in the list yet.
  template <class T, class V>
  static void AddIfNotExists(std::vector<T>& i_List, const V& i_Value) {
    if (IsNull(i_Value)) return;
    for (const auto& e : i_List)
      if (e == i_Value) return;
    i_List.push_back(i_Value);
  }
  /// Removes the first occurrence when the value is not null and in the list.
  template <class T, class V>
  static void RemoveIfNotNull(std::vector<T>& i_List, const V& i_Value) {
    if (IsNull(i_Value)) return;
    for (auto it = i_List.begin(); it != i_List.end(); ++it) {
      if (*it == i_Value) {
        i_List.erase(it);
        return;
      }
    }
  }
  /// Sorted list: removes the entry of the value's first (lowest-key) occurrence.
  template <class T, class V>
  static void RemoveIfNotNull(std::map<int, T>* i_List, const V& i_Value) {
    if (!i_List || IsNull(i_Value)) return;
    for (auto it = i_List->begin(); it != i_List->end(); ++it) {
      if (it->second == i_Value) {
        i_List->erase(it);
        return;
      }
    }
  }
  static constexpr int k_MaxSortedKey = 9999;

  // ---- hierarchy searches ----

  /// The first direct child named `aName`, else the first match found by searching each
  /// child's subtree in child order; never `aParent` itself. nullptr when none.
  static engine::Node* FindDeepChild(engine::Node* aParent, std::string_view aName);
  /// FindDeepChild's node as T (the node, its scene object or its component); when nothing
  /// is found, or the node lacks the component, logs "FindDeepChild didn't find: '{name}' on
  /// GameObject: '{parent}'" and returns nullptr.
  template <class T>
  static T* FindDeepChild(engine::Node* aParent, std::string_view aName) {
    engine::Node* found = FindDeepChild(aParent, aName);
    T* result = found ? ext_detail::ResultOf<T>(*found) : nullptr;
    if (!result)
      ext_detail::LogError("FindDeepChild didn't find: '" + std::string(aName) +
                           "' on GameObject: '" +
                           (aParent ? aParent->sceneObject().name : std::string("null")) + "'");
    return result;
  }
  /// Depth-first, the node itself first: the first node in pre-order with that name.
  static engine::Node* Search(engine::Node* i_Target, std::string_view i_Name);
  /// From i_Parent upwards (at most i_Deep levels, i_Parent being level 1): the first node
  /// below which FindDeepChild finds i_Name, or the last node visited.
  static engine::Node* FindParentThatHasChild(engine::Node* i_Parent, std::string_view i_Name,
                                              int i_Deep);
  /// Over the nodes under i_Parent (under its root with i_FindGlobal), itself included and
  /// inactive ones only with i_IncludeInactive: the last node named i_Name, as T (nullptr
  /// when that node has no T).
  template <class T>
  static T* FindObject(engine::SceneObject* i_Parent, std::string_view i_Name,
                       bool i_IncludeInactive = false, bool i_FindGlobal = false) {
    if (IsNull(i_Parent)) return nullptr;
    engine::Node& start = i_FindGlobal ? i_Parent->node().root() : i_Parent->node();
    T* result = nullptr;
    ext_detail::VisitPreOrder(start, i_IncludeInactive, [&](engine::Node& n) {
      if (n.sceneObject().name == i_Name) result = ext_detail::ResultOf<T>(n);
      return true;
    });
    return result;
  }
  /// The T of the first node tagged i_TagName: with i_FindGlobal over the active scene's
  /// roots and everything below them (inactive included), else under i_Parent (inactive only
  /// with i_IncludeInactive). nullptr when no node matches.
  template <class T>
  static T* FindObjectTag(engine::SceneObject* i_Parent, std::string_view i_TagName,
                          bool i_IncludeInactive = false, bool i_FindGlobal = false) {
    engine::Node* hit = nullptr;
    auto match = [&](engine::Node& n) {
      if (n.sceneObject().tag != i_TagName) return true;
      hit = &n;
      return false;
    };
    if (i_FindGlobal) {
      engine::World* world = IsNull(i_Parent) ? engine::World::Current() : &i_Parent->world();
      if (!world) return nullptr;
      for (engine::SceneObject* root : world->Roots()) {
        if (root->sceneName() != world->activeSceneName()) continue;
        if (!ext_detail::VisitPreOrder(root->node(), true, match)) break;
      }
    } else if (!IsNull(i_Parent)) {
      ext_detail::VisitPreOrder(i_Parent->node(), i_IncludeInactive, match);
    }
    return hit ? ext_detail::ResultOf<T>(*hit) : nullptr;
  }
  /// The T on the first active object tagged i_Tag (hierarchy order), or nullptr.
  template <class T>
  static T* GetComponenetByTagSafe(const engine::Component& i_Caller, std::string_view i_Tag) {
    engine::SceneObject* o = FindWithTag(i_Caller.world(), i_Tag);
    return o ? ext_detail::ResultOf<T>(o->node()) : nullptr;
  }
  /// The Ts of every active object tagged i_Tag; objects without one are skipped.
  template <class T>
  static std::vector<T*> GetComponenetsByTagSafe(const engine::Component& i_Caller,
                                                 std::string_view i_Tag) {
    std::vector<T*> out;
    for (engine::SceneObject* o : FindAllWithTag(i_Caller.world(), i_Tag))
      if (T* c = ext_detail::ResultOf<T>(o->node())) out.push_back(c);
    return out;
  }
  /// The T of every node under the caller (itself and inactive ones included) tagged i_Tag;
  /// a tagged node without a T gives a nullptr entry.
  template <class T>
  static std::vector<T*> GetComponenetsInChildrenByTagSafe(const engine::Component& i_Caller,
                                                           std::string_view i_Tag) {
    std::vector<T*> out;
    ext_detail::VisitPreOrder(i_Caller.node(), true, [&](engine::Node& n) {
      if (n.sceneObject().tag == i_Tag) out.push_back(ext_detail::ResultOf<T>(n));
      return true;
    });
    return out;
  }
  /// The second T found on the node and its active descendants (the first is taken to be the
  /// node's own), or nullptr when there are fewer than two.
  template <class T>
  static T* GetComponentInChildrenNoRoot(engine::Node& i_Node) {
    std::vector<T*> all = i_Node.sceneObject().GetComponentsInChildren<T>(false);
    return all.size() >= 2 ? all[1] : nullptr;
  }
  /// Every T of every loaded scene (scene by scene, roots in order, inactive included).
  template <class T>
  static std::vector<T*> FindAllOfTypeInScenes(engine::World& i_World) {
    std::vector<T*> out;
    for (const std::string& scene : LoadedScenes(i_World))
      for (engine::SceneObject* root : i_World.Roots())
        if (root->sceneName() == scene)
          for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
  }
  template <class T>
  static std::vector<T*> FindAllOfTypeInScenes() {
    return FindAllOfTypeInScenes<T>(engine::World::Get());
  }
  /// Sets the layer of the node's object and of every descendant; an unknown layer name or a
  /// negative number does nothing.
  static void SetLayerRecursively(engine::Node& i_Node, std::string_view i_LayerName);
  static void SetLayerRecursively(engine::Node& i_Node, int i_LayerNumber);
  /// Sets the active state of the object (with i_IncludeSelf) and of its direct children.
  static void SetActiveRecursivelyF(engine::SceneObject& i_Object, bool i_State,
                                    bool i_IncludeSelf);
  /// Sets the active state of the object and of every descendant.
  static void ActivateChildren(engine::SceneObject& i_Object, bool i_Activate);
  /// Re-parents the component's node (keeping its world pose) when its parent differs.
  static void SetParent(engine::Component& i_Component, engine::Node* i_Parent);
  /// The box around the world bounds of the renderers of the node and its active
  /// descendants; with no renderer, a box of size zero at the node's world position.
  static engine::Bounds ComputeTotalBounds(engine::Node& i_Target);

  // ---- positions, vectors and numbers ----

  /// Local position zero, rotation identity, scale one.
  static void Reset(engine::Node& i_Node);
  static void AddX(engine::Node& i_Node, float i_Amount);
  static void AddY(engine::Node& i_Node, float i_Amount);
  static void AddLocalY(engine::Node& i_Node, float i_Amount);
  static void SetX(engine::Node& i_Node, float i_Value);
  static void SetY(engine::Node& i_Node, float i_Value);
  static void SetZ(engine::Node& i_Node, float i_Value);
  static void SetLocalX(engine::Node& i_Node, float i_Value);
  static void SetLocalY(engine::Node& i_Node, float i_Value);
  static void SetLocalZ(engine::Node& i_Node, float i_Value);
  static void SetLocalScaleX(engine::Node& i_Node, float i_Value);
  static void SetLocalScaleY(engine::Node& i_Node, float i_Value);
  static void SetLocalScaleZ(engine::Node& i_Node, float i_Value);
  /// `org` with the given components replaced.
  static engine::Vec3 Change(engine::Vec3 org, std::optional<float> x = std::nullopt,
                             std::optional<float> y = std::nullopt,
                             std::optional<float> z = std::nullopt);
  static engine::Vec3 Clone(engine::Vec3 v) { return v; }
  /// Each component to two decimals: ×100 in single precision, nearest integer with halves to
  /// even, ÷100.
  static engine::Vec3 Round(engine::Vec3 v);
  /// The rotation of these Euler angles (degrees) in the engine's convention.
  static engine::Quat ToQuaternion(engine::Vec3 i_Euler) { return engine::Quat::Euler(i_Euler); }
  /// low <= val <= high.
  static bool IsBetween(float val, float low, float high) { return low <= val && val <= high; }
  static bool IsBetween(int val, int low, int high) { return low <= val && val <= high; }
  static bool IsBetween(int val, float low, float high) {
    return low <= static_cast<float>(val) && static_cast<float>(val) <= high;
  }
  /// True exactly for 1.
  static bool ToBoolean(int i_Value) { return i_Value == 1; }
  static int ToInt(bool i_Value) { return i_Value ? 1 : 0; }
  /// Decimal text of (a random int32) × (the hash of the local time), wrapping at 32 bits.
  /// Not guaranteed unique. Safe from any thread.
  static std::string GetUniqueHash();

  // ---- colour, text and images ----

  /// Replaces the alpha of the material's colour.
  static void SetAlpha(engine::Material& i_Material, float i_Alpha);
  /// Replaces the alpha of the text's colour (nothing without a text).
  static void SetAlpha(engine::Text* i_Text, float i_Alpha);
  /// Replaces the colour's alpha in place and returns it.
  static engine::Color& SetAlpha(engine::Color& i_Color, float i_Alpha);
  /// "<color=#RRGGBB>text</color>" (two upper-case hex digits per channel, 0..255 rounded).
  static std::string SetColor(std::string_view i_String, engine::Color i_Color);
  /// A sprite over the whole texture, pivot at the centre, 100 pixels per unit.
  static Sprite ConvertToSprite(std::shared_ptr<engine::Texture> i_Texture);

 private:
  static void LogReferenceError(std::string_view i_ClassName, std::string_view i_MemberName);
  static engine::SceneObject* FindWithTag(engine::World& world, std::string_view tag);
  static std::vector<engine::SceneObject*> FindAllWithTag(engine::World& world,
                                                          std::string_view tag);
  static std::vector<std::string> LoadedScenes(engine::World& world);
};

}  // namespace TessalySDKSlim
