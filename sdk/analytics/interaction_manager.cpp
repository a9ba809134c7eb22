#include "sdk/analytics/interaction_manager.h"

#include "sdk/base/managers.h"

namespace TessalySDKSlim {

InteractionManager::~InteractionManager() = default;

namespace {
// The registry's Reset fills its InteractionManager reference through this module, which knows
// the type.
[[maybe_unused]] const bool k_FillsRegistrySlot = ManagersBase::AddSlotFiller(
    [](ManagersBase& registry) { registry.FillFromSubtree(registry.InteractionManager); });

}  // namespace

}  // namespace TessalySDKSlim
