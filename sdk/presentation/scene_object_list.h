#pragma once
// Lists of scene objects and nodes in the forms a serialized dictionary can hold, and the
// object pool's two dictionaries built from them.
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "sdk/presentation/pool_type.h"
#include "sdk/util/serialized_dictionary.h"

namespace TessalySDKSlim {

/// A list of scene objects as one value. Entries are live handles: a destroyed object reads
/// as none.
class SceneObjectList {
 public:
  std::vector<engine::Ref<engine::SceneObject>> List;

  /// An empty list.
  SceneObjectList() = default;
  /// Takes over `i_List` itself (moved in, not copied).
  explicit SceneObjectList(std::vector<engine::Ref<engine::SceneObject>>&& i_List)
      : List(std::move(i_List)) {}
};

/// A handle to a scene node: the node of a live scene object, or none once it is destroyed.
class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(std::nullptr_t) {}
  NodeRef(engine::Node* node) : object_(node ? &node->sceneObject() : nullptr) {}
  NodeRef(engine::Node& node) : object_(&node.sceneObject()) {}

  engine::Node* get() const { return object_ ? &object_->node() : nullptr; }
  engine::Node* operator->() const { return get(); }
  engine::Node& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const NodeRef& o) const { return get() == o.get(); }
  bool operator==(const engine::Node* n) const { return get() == n; }

 private:
  engine::Ref<engine::SceneObject> object_;
};

/// Per pool type, the copies of one state (handed out or waiting).
class DictionaryPoolTypeListSceneObject : public SerializedDictionary<ePoolType, SceneObjectList> {
 public:
  DictionaryPoolTypeListSceneObject() = default;
};

/// Per pool type, the node holding that type's copies.
class DictionaryPoolTypeListNode : public SerializedDictionary<ePoolType, NodeRef> {
 public:
  DictionaryPoolTypeListNode() = default;
};

}  // namespace TessalySDKSlim
