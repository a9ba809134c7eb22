/*
 * Logs haptic requests in order and plays the cross-platform ones on the device's motor. Named
 * kinds go through Record and plain vibrations through Vibrate; both append a request and then
 * send a pattern to VibrateDevice. iOS requests are logged with their options and go no further.
 */
#include "sdk/services/haptics.h"

#include "engine/platform/app_info.h"
#include "engine/platform/vibration.h"

namespace engine::services {

std::span<const int> Haptics::Pattern(HapticTypes kind) {
  // Static storage is required: the returned span points into these arrays after the function has
  // returned.
  static constexpr int kSelection[] = {10}, kSuccess[] = {20, 80, 30}, kWarning[] = {40, 100, 40},
                       kFailure[] = {60, 80, 60, 80, 60}, kLight[] = {15}, kMedium[] = {30},
                       kHeavy[] = {50}, kDefault[] = {200};
  switch (kind) {
    case HapticTypes::Selection:
      return kSelection;
    case HapticTypes::Success:
      return kSuccess;
    case HapticTypes::Warning:
      return kWarning;
    case HapticTypes::Failure:
      return kFailure;
    case HapticTypes::LightImpact:
      return kLight;
    case HapticTypes::MediumImpact:
      return kMedium;
    case HapticTypes::HeavyImpact:
      return kHeavy;
    // Covers None as well as numbers outside the enum.
    default:
      return kDefault;
  }
}

bool Haptics::IsIOS(const AppInfo& app) {
  return app.platform == "iOS";
}

void Haptics::Record(HapticTypes kind) {
  HapticRequest r;
  r.kind = kind;
  requests_.push_back(r);
  VibrateDevice(Pattern(kind));
}

void Haptics::Vibrate() {
  HapticRequest r;
  r.vibrate = true;
  requests_.push_back(r);
  // None selects the default pattern, one pulse of 200 ms.
  VibrateDevice(Pattern(HapticTypes::None));
}

void Haptics::iOSTriggerHaptics(HapticTypes kind, bool defaultToRegularVibrate,
                                bool allowVibrationOnLegacyDevices) {
  HapticRequest r;
  r.via = HapticRequest::Interface::iOS;
  r.kind = kind;
  r.defaultToRegularVibrate = defaultToRegularVibrate;
  r.allowVibrationOnLegacyDevices = allowVibrationOnLegacyDevices;
  requests_.push_back(r);
}

}  // namespace engine::services
