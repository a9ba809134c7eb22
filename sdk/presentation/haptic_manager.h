#pragma once
// Tactile feedback behind the manager registry's one switch (IsHapticEnabled): a game asks for
// a named kind of feedback and the haptics library does what the platform can. Without a
// registry, or with the switch off, nothing is felt. The stored "IsVibrationOn" is not
// consulted. The switch is read at every request; the iOS haptics engine is started and
// released only with the component.
#include "engine/core/component.h"
#include "sdk/services/haptics.h"

namespace TessalySDKSlim {

class HapticManager : public engine::Component {
 public:
  using HapticTypes = engine::services::HapticTypes;

  /// With the registry's switch on, on iOS: initialises the iOS haptics engine.
  void OnStart() override;
  /// Under the same conditions: releases the iOS haptics engine.
  void OnDestroy() override;

  /// Cross-platform feedback of the kind (0..6); any other value gives the library's default
  /// vibration. Nothing unless the registry exists and IsHapticEnabled is set.
  void Haptic(HapticTypes i_Haptic);
  /// iOS-only feedback: the kind and both options handed to the library's iOS interface.
  /// Nothing unless the registry exists, IsHapticEnabled is set and the device runs iOS.
  void Haptic(HapticTypes i_Haptic, bool defaultToRegularVibrate,
              bool allowVibrationOnLegacyDevices);

 private:
  bool Enabled() const;
  engine::services::Haptics& Library() const;
};

}  // namespace TessalySDKSlim
