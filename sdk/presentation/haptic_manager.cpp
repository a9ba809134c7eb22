/*
 * Both Haptic overloads and the two lifecycle hooks ask Enabled first and reach the haptics
 * service only when it agrees. The one-argument overload maps the kind to a library call on any
 * platform, while the three-argument one and the lifecycle hooks also require iOS. No state is
 * kept here: switch, platform and service are looked up again at each call.
 */
#include "sdk/presentation/haptic_manager.h"

#include "engine/core/world.h"
#include "sdk/base/managers.h"

namespace TessalySDKSlim {

using engine::services::Haptics;

bool HapticManager::Enabled() const {
  // Only an existing registry counts: asking must not create one.
  if (Managers::IsInstanceNull()) return false;
  // Instance is still checked for null after the test above, so a missing registry reads as
  // switched off.
  const Managers* registry = Managers::Instance();
  return registry && registry->IsHapticEnabled;
}

Haptics& HapticManager::Library() const {
  return world().Service<Haptics>();
}

void HapticManager::OnStart() {
  if (Enabled() && Haptics::IsIOS(world().app())) Library().iOSInitializeHaptics();
}

void HapticManager::OnDestroy() {
  if (Enabled() && Haptics::IsIOS(world().app())) Library().iOSReleaseHaptics();
}

void HapticManager::Haptic(HapticTypes i_Haptic) {
  if (!Enabled()) return;
  // The service is fetched only after the switch has been checked, so a disabled request returns
  // without touching the library.
  Haptics& lib = Library();
  switch (i_Haptic) {
    case HapticTypes::Selection:
      lib.SelectionFeedback();
      break;
    case HapticTypes::Success:
      lib.SuccessNotification();
      break;
    case HapticTypes::Warning:
      lib.WarningNotification();
      break;
    case HapticTypes::Failure:
      lib.FailureNotification();
      break;
    case HapticTypes::LightImpact:
      lib.LightImpact();
      break;
    case HapticTypes::MediumImpact:
      lib.MediumImpact();
      break;
    case HapticTypes::HeavyImpact:
      lib.HeavyImpact();
      break;
    default:
      lib.Vibrate();
      break;
  }
}

void HapticManager::Haptic(HapticTypes i_Haptic, bool defaultToRegularVibrate,
                           bool allowVibrationOnLegacyDevices) {
  // Off iOS the request ends here; it does not fall back to the one-argument overload.
  if (!Enabled() || !Haptics::IsIOS(world().app())) return;
  Library().iOSTriggerHaptics(i_Haptic, defaultToRegularVibrate, allowVibrationOnLegacyDevices);
}

namespace {
// The registry's Reset fills its HapticManager reference through this module, which knows the type.
[[maybe_unused]] const bool k_FillsRegistrySlot = ManagersBase::AddSlotFiller(
    [](ManagersBase& registry) { registry.FillFromSubtree(registry.HapticManager); });

}  // namespace

}  // namespace TessalySDKSlim
