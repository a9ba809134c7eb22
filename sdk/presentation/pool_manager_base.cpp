/*
 * Copies move between two lists per pool type: DequeueObject shifts one from AvailableObjects to
 * ActiveObjects, or makes a new one when none waits, and Queue shifts it back. OnAwakeEvent must
 * have filled these lists first, either by building the nodes or by adopting those in the scene.
 * PoolItemsDefinition decides which types exist, and a type without list entries is refused. The
 * lists hold references to objects that may be destroyed elsewhere, so dead entries are dropped
 * before a hand-out and after a reset.
 */
#include "sdk/presentation/pool_manager_base.h"

#include <algorithm>

#include "engine/core/world.h"
#include "sdk/analytics/game_manager_base.h"
#include "sdk/util/extension_methods.h"

namespace TessalySDKSlim {

using GameManagerV1::GameManagerBase;

namespace {

// The name carries no number, so a prebaked copy whose name ends in "Pool 3" loses the 3 once it
// has been returned.
std::string CopyName(ePoolType type) {
  return ToString(type) + " Pool ";
}

void DropDead(SceneObjectList& list) {
  std::erase_if(list.List, [](const engine::Ref<engine::SceneObject>& o) { return !o; });
}

}  // namespace

// ---- lifecycle ----

void PoolManagerBase::OnAwakeEvent() {
  Singleton<PoolManagerBase>::OnAwakeEvent();
  // Without definitions there is nothing to build, so this branch just leaves all three maps
  // empty.
  if (PoolItemsDefinition.Empty()) {
    ClearLists();
    RebuildLists();
  } else if (!PoolHolder ||
             static_cast<int>(PoolItemsDefinition.Count()) != PoolHolder->childCount()) {
    // The test compares counts: three definitions against two type nodes, or no holder at all,
    // lead to a full rebuild, while three against three are adopted.
    Prebake();
  } else {
    ClearLists();
    RebuildLists();
  }
}

void PoolManagerBase::OnStart() {
  Singleton<PoolManagerBase>::OnStart();
}

void PoolManagerBase::OnEnable() {
  GameManagerBase::OnGameReset->Subscribe(this, &PoolManagerBase::OnCoreLoop_Reset);
}

void PoolManagerBase::OnDisable() {
  Singleton<PoolManagerBase>::OnDisable();
  GameManagerBase::OnGameReset->Unsubscribe(this, &PoolManagerBase::OnCoreLoop_Reset);
}

void PoolManagerBase::OnCoreLoop_Reset() {
  for (auto& [type, active] : ActiveObjects) {
    // Queue removes entries from the active list, so the loop has to run over a copy of it.
    std::vector<engine::Ref<engine::SceneObject>> handedOut = active.List;
    // Returning in reverse keeps the hand-out order: active a, b, c are appended as c, b, a, and a
    // type without UseList, which takes from the end, hands out a first again.
    for (auto it = handedOut.rbegin(); it != handedOut.rend(); ++it) Queue(type, it->get());
    // Copies destroyed while handed out cannot come back; forget them.
    DropDead(active);
  }
}

// ---- building ----

bool PoolManagerBase::HasTemplate(const std::string& i_Template) const {
  return !i_Template.empty() && world().HasTemplate(i_Template);
}

engine::SceneObject* PoolManagerBase::MakeCopy(const std::string& i_Template,
                                               const std::string& i_Name, engine::Node* i_Holder,
                                               bool i_Deactivate) {
  engine::SceneObject* copy = world().Instantiate(i_Template);
  if (!copy) return nullptr;
  if (i_Deactivate) copy->SetActive(false);
  copy->name = i_Name;
  copy->node().SetParent(i_Holder, true);
  m_TempObject = copy;
  return copy;
}

void PoolManagerBase::Prebake() {
  if (world().app().isPlaying)
    world().log().Error("Instantiating on Init. Please prebake to save some resources.");
  // The old nodes must go first, or a second "Pool Holder" would stand beside the old one and a
  // search by type name could find the old type node.
  RemoveNodes();
  CreateNodes();
}

void PoolManagerBase::RemoveNodes() {
  // The loop walks its own vector, because destroying a child at once changes the node's child
  // list.
  std::vector<engine::Node*> children = node().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    world().DestroyImmediate((*it)->sceneObject());
  // The lists still refer to the copies just destroyed, so they are emptied as well.
  ClearLists();
}

void PoolManagerBase::CreateNodes() {
  PoolHolder = world().CreateObject("Pool Holder", &node()).node();
  for (auto& [type, config] : PoolItemsDefinition) {
    const std::string typeName = ToString(type);
    engine::Node& holder = world().CreateObject(typeName, PoolHolder.get()).node();
    PoolHolderType[type] = holder;
    m_TempNode = holder;
    const std::string missing =
        "Prefab is Null. Check Pool Manager dictionary " + typeName + " prefab.";
    std::vector<engine::Ref<engine::SceneObject>> copies;
    // InitialQuantity counts passes, not copies: with UseList, three templates and a quantity of 2
    // give six copies, and the three made in one pass share a name. Zero or less makes none.
    for (int pass = 0; pass < config.InitialQuantity; ++pass) {
      const std::string name = typeName + " Pool " + std::to_string(pass);
      if (config.UseList) {
        for (const std::string& t : config.TemplateList) {
          if (!HasTemplate(t)) {
            world().log().Error(missing);
            // Only this template is skipped and the rest of the pass goes on; the error is logged
            // again in each pass.
            continue;
          }
          if (auto* copy = MakeCopy(t, name, &holder, true)) copies.emplace_back(copy);
        }
      } else {
        if (!HasTemplate(config.Template)) {
          world().log().Error(missing);
          continue;
        }
        if (auto* copy = MakeCopy(config.Template, name, &holder, true)) copies.emplace_back(copy);
      }
    }
    // Both entries are made even when no copy resulted, so a type with quantity 0 still counts as
    // defined and can grow on demand.
    AvailableObjects[type] = SceneObjectList(std::move(copies));
    ActiveObjects[type] = SceneObjectList();
  }
}

void PoolManagerBase::CreateFromExistingNodes() {
  ClearLists();
  RebuildLists();
}

void PoolManagerBase::ClearLists() {
  ActiveObjects.Clear();
  AvailableObjects.Clear();
  PoolHolderType.Clear();
}

void PoolManagerBase::RebuildLists() {
  for (auto& [type, config] : PoolItemsDefinition) {
    // Type nodes are recognised by name anywhere below the manager, so a renamed node is not
    // found. Its type then starts with no waiting copies and a null holder.
    auto* holder = ExtensionMethods::FindDeepChild<engine::SceneObject>(&node(), ToString(type));
    PoolHolderType[type] = holder ? &holder->node() : nullptr;
    std::vector<engine::Ref<engine::SceneObject>> waiting;
    if (holder)
      for (engine::Node* child : holder->node().children())
        if (child != PoolHolder.get()) waiting.emplace_back(&child->sceneObject());
    AvailableObjects[type] = SceneObjectList(std::move(waiting));
    // Adoption treats every copy found as waiting, so nothing counts as handed out afterwards.
    ActiveObjects[type] = SceneObjectList();
  }
}

// ---- handing out and taking back ----

bool PoolManagerBase::ListsOf(ePoolType i_Type, SceneObjectList*& o_Available,
                              SceneObjectList*& o_Active) {
  o_Available = AvailableObjects.Find(i_Type);
  o_Active = ActiveObjects.Find(i_Type);
  // Both entries are needed, since a hand-out or return changes both lists; CreateNodes and
  // RebuildLists write them in pairs.
  if (o_Available && o_Active) return true;
  world().log().Error("Pool type " + ToString(i_Type) +
                      " is not in Pool Manager dictionary. Check Pool Manager dictionary.");
  return false;
}

engine::SceneObject* PoolManagerBase::DequeueObject(ePoolType i_type) {
  SceneObjectList* available = nullptr;
  SceneObjectList* active = nullptr;
  if (!ListsOf(i_type, available, active)) return nullptr;
  // The definition can be missing although the lists exist; the template name then stays empty, so
  // waiting copies can still be handed out but no new one is made.
  const PoolConfig* config = PoolItemsDefinition.Find(i_type);
  const bool useList = config && config->UseList;
  // A copy destroyed while waiting cannot be handed out.
  DropDead(*available);

  if (!available->List.empty()) {
    const int count = static_cast<int>(available->List.size());
    // With four copies waiting, a plain type takes index 3, the one added last, and a UseList type
    // draws from 0 to 3. The index is used unchecked, which relies on Range leaving out its upper
    // bound.
    const int index = useList ? world().random().Range(0, count) : count - 1;
    engine::Ref<engine::SceneObject> copy = available->List[static_cast<std::size_t>(index)];
    available->List.erase(available->List.begin() + index);
    active->List.push_back(copy);
    m_TempObject = copy;
    return copy.get();
  }

  std::string t;
  if (useList) {
    // An empty template list leaves the name empty, which HasTemplate rejects, so the call ends in
    // the error below.
    if (!config->TemplateList.empty())
      t = config->TemplateList[static_cast<std::size_t>(
          world().random().Range(0, static_cast<int>(config->TemplateList.size())))];
  } else if (config) {
    t = config->Template;
  }
  const NodeRef* holder = PoolHolderType.Find(i_type);
  // A new copy is not deactivated here, unlike a returned one, so callers of DequeueObject cannot
  // count on getting an inactive object.
  engine::SceneObject* copy =
      HasTemplate(t) ? MakeCopy(t, CopyName(i_type), holder ? holder->get() : nullptr, false)
                     : nullptr;
  if (!copy) {
    world().log().Error(useList ? "Prefab List value is Null. Check Pool Manager dictionary -" +
                                      ToString(i_type) + " entry."
                                : "Prefab is Null. Check Pool Manager dictionary -" +
                                      ToString(i_type) + " entry.");
    return nullptr;
  }
  // The new copy is tracked as handed out at once, so a later Queue or reset adds it to the pool,
  // which stays larger from then on.
  active->List.emplace_back(copy);
  return copy;
}

engine::SceneObject* PoolManagerBase::Dequeue(ePoolType i_type) {
  engine::SceneObject* copy = DequeueObject(i_type);
  // The copy is not moved here; one that came back through Queue appears at the world origin.
  if (copy) copy->SetActive(true);
  return copy;
}

engine::SceneObject* PoolManagerBase::Dequeue(ePoolType i_type, engine::Vec3 i_Position) {
  engine::SceneObject* copy = DequeueObject(i_type);
  if (!copy) return nullptr;
  // Moving before activating means that code run by the activation already finds the copy in its
  // final place.
  copy->node().SetPosition(i_Position);
  copy->SetActive(true);
  return copy;
}

void PoolManagerBase::Queue(ePoolType i_Type, engine::SceneObject* i_Object) {
  if (ExtensionMethods::IsNull(i_Object)) return;
  SceneObjectList* available = nullptr;
  SceneObjectList* active = nullptr;
  if (!ListsOf(i_Type, available, active)) return;
  const engine::Ref<engine::SceneObject> copy(i_Object);
  // This runs before the duplicate check, so a copy that was in both lists ends up only in the
  // waiting one. An object that was never handed out is accepted too.
  ExtensionMethods::RemoveIfNotNull(active->List, copy);
  // Without this check, returning a copy twice would list it twice, and two callers could then be
  // given the same object.
  if (ExtensionMethods::Contains(available->List, copy)) return;

  available->List.push_back(copy);
  const NodeRef* holder = PoolHolderType.Find(i_Type);
  i_Object->node().SetParent(holder ? holder->get() : nullptr, true);
  // Parent, position, rotation, name and active state are all that is reset; other changes made
  // while the copy was in use remain on it.
  i_Object->node().SetPosition(engine::Vec3::Zero());
  i_Object->node().SetRotation(engine::Quat::Identity());
  i_Object->name = CopyName(i_Type);
  i_Object->SetActive(false);
  m_TempObject = copy;
}

}  // namespace TessalySDKSlim
