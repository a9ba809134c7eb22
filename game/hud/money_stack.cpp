#include "game/hud/money_stack.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/hud/ui_manager.h"

void MoneyStack::OnCreate() {
  if (UiManager* hud = UiManager::Instance()) hud->MoneyStack = this;
}

void MoneyStack::AddMoney() {
  if (BillTemplates.empty()) return;  // a set-up fault of the scene: nothing to pile up
  const int pick = world().random().Range(0, static_cast<int>(BillTemplates.size()));
  engine::SceneObject* bill = world().Instantiate(BillTemplates[static_cast<std::size_t>(pick)]);
  if (!bill) return;
  bill->node().SetPosition(node().position());
  bill->node().SetRotation(node().rotation());
  bill->node().SetParent(&node(), true);
}

namespace {

// The stack's bills; one removed earlier in this frame stays a child until the frame ends and
// is left out.
std::vector<engine::SceneObject*> Bills(engine::Node& stack) {
  std::vector<engine::SceneObject*> bills;
  for (engine::Node* child : stack.children())
    if (child->sceneObject().IsAlive()) bills.push_back(&child->sceneObject());
  return bills;
}

}  // namespace

void MoneyStack::RemoveMoney() {
  const std::vector<engine::SceneObject*> bills = Bills(node());
  if (bills.empty()) return;
  const int pick = world().random().Range(0, static_cast<int>(bills.size()));
  world().Destroy(*bills[static_cast<std::size_t>(pick)]);
}

void MoneyStack::Clear() {
  for (engine::SceneObject* bill : Bills(node())) world().Destroy(*bill);
}
