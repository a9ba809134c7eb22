#pragma once
// The object pool: per pool type, pre-made copies of object templates that are handed out
// (Dequeue) and taken back (Queue) instead of being created and destroyed. The pool builds
// its hierarchy on creation — "Pool Holder" under the manager's object, one node per type
// below it, the copies below those — or adopts one already in the scene, grows on demand when
// a type runs dry, and takes every handed-out copy back on a game reset.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "sdk/base/singleton.h"
#include "sdk/presentation/pool_type.h"
#include "sdk/presentation/scene_object_list.h"
#include "sdk/util/serialized_dictionary.h"

namespace TessalySDKSlim {

/// How one pool type is filled. Templates are the names of the world's object templates.
struct PoolConfig {
  /// Take templates from TemplateList (true) or use Template (false).
  bool UseList = false;
  std::string Template;
  std::vector<std::string> TemplateList;
  /// Copies made per template when the pool is built.
  int InitialQuantity = 0;
};

class DictionaryPoolTypeListPoolConfig : public SerializedDictionary<ePoolType, PoolConfig> {
 public:
  DictionaryPoolTypeListPoolConfig() = default;
};

class PoolManagerBase : public Singleton<PoolManagerBase> {
 public:
  static constexpr const char* k_FullName = "TessalySDKSlim.PoolManager";
  /// The pool types and how to fill them; set in the scene.
  DictionaryPoolTypeListPoolConfig PoolItemsDefinition;
  /// Per type, the copies handed out.
  DictionaryPoolTypeListSceneObject ActiveObjects;
  /// Per type, the copies waiting in the pool.
  DictionaryPoolTypeListSceneObject AvailableObjects;
  /// "Pool Holder", under which all copies hang (set in the scene by a prebake).
  NodeRef PoolHolder;
  /// Per type, the node holding that type's copies.
  DictionaryPoolTypeListNode PoolHolderType;

  /// The base's registration, then the start-up: adopt the prebaked hierarchy when it
  /// matches the definitions, else build it (Prebake).
  void OnAwakeEvent() override;
  /// The singleton base's start step.
  void OnStart() override;
  /// Subscribes OnCoreLoop_Reset to the game reset.
  void OnEnable() override;
  /// The singleton base's disable step, then the unsubscription.
  void OnDisable() override;
  /// Queues every handed-out copy back, last handed out first.
  virtual void OnCoreLoop_Reset();

  /// DequeueObject, then activates the copy. nullptr when no copy could be had.
  engine::SceneObject* Dequeue(ePoolType i_type);
  /// As Dequeue, moving the copy to the world position before activating it.
  engine::SceneObject* Dequeue(ePoolType i_type, engine::Vec3 i_Position);
  /// Takes a copy without activating it: a random waiting one (UseList) or the last waiting
  /// one; from an empty pool a new copy of a (random) template. nullptr with an error line
  /// when no copy results.
  engine::SceneObject* DequeueObject(ePoolType i_type);
  /// Takes a copy back: deactivated, under its type's node at the world origin, renamed
  /// "<type> Pool ". A copy already waiting is left as it is.
  void Queue(ePoolType i_Type, engine::SceneObject* i_Object);

  /// Builds the hierarchy from scratch (RemoveNodes, CreateNodes); while the game runs it
  /// first logs "Instantiating on Init. Please prebake to save some resources.".
  void Prebake();
  /// Destroys every direct child of the manager's object at once (last first), then
  /// ClearLists().
  void RemoveNodes();
  /// Makes "Pool Holder", a node per type and InitialQuantity passes of copies per type.
  void CreateNodes();
  /// ClearLists(), then RebuildLists().
  void CreateFromExistingNodes();
  /// Empties ActiveObjects, AvailableObjects and PoolHolderType.
  void ClearLists();
  /// Adopts the copies already in the scene: every child of each type's node is waiting.
  void RebuildLists();

 private:
  /// A new copy of the template, renamed, hung under `holder` (keeping its world pose).
  engine::SceneObject* MakeCopy(const std::string& i_Template, const std::string& i_Name,
                                engine::Node* i_Holder, bool i_Deactivate);
  bool HasTemplate(const std::string& i_Template) const;
  /// Both lists of the type, or false with an error line when the type is not defined.
  bool ListsOf(ePoolType i_Type, SceneObjectList*& o_Available, SceneObjectList*& o_Active);

  // Scratch references of the last object and node handled; no state between calls.
  engine::Ref<engine::SceneObject> m_TempObject;
  NodeRef m_TempNode;
};

}  // namespace TessalySDKSlim
