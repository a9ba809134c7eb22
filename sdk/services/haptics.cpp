#include "sdk/services/haptics.h"

#include "engine/platform/app_info.h"

namespace engine::services {

bool Haptics::IsIOS(const AppInfo& app) {
  return app.platform == "iOS";
}

void Haptics::Record(HapticTypes kind) {
  HapticRequest r;
  r.kind = kind;
  requests_.push_back(r);
}

void Haptics::Vibrate() {
  HapticRequest r;
  r.vibrate = true;
  requests_.push_back(r);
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
