#pragma once
// The haptics library's client: tactile feedback of a named kind through a cross-platform
// interface, and the iOS interface with its own engine that is initialised and released. Every
// request is recorded (in order) for tools and tests. A cross-platform request also runs its
// kind's pattern on the device's motor where the platform has one to drive (a phone's browser:
// navigator.vibrate); a desktop has none, so nothing is felt there. The patterns, in
// milliseconds on, off, on, ...:
//
//   selection         10              success           20, 80, 30
//   light impact      15              warning           40, 100, 40
//   medium impact     30              failure           60, 80, 60, 80, 60
//   heavy impact      50              default vibration 200
//
// The iOS interface drives nothing: iOS's browsers offer no vibration to a page.
#include <span>
#include <vector>

namespace engine {
class World;
struct AppInfo;
}  // namespace engine

namespace engine::services {

/// The library's feedback kinds. The cross-platform interface knows 0..6; the iOS interface
/// also knows None.
enum class HapticTypes : int {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

/// One request the library received.
struct HapticRequest {
  enum class Interface { CrossPlatform, iOS };
  Interface via = Interface::CrossPlatform;
  /// The kind asked for; Vibrate requests have none.
  HapticTypes kind = HapticTypes::None;
  /// A plain vibration (the library's default feedback).
  bool vibrate = false;
  // iOS requests only: the two options as passed.
  bool defaultToRegularVibrate = false;
  bool allowVibrationOnLegacyDevices = false;
  bool operator==(const HapticRequest&) const = default;
};

/// World service: world.Service<Haptics>().
class Haptics {
 public:
  explicit Haptics(World&) {}

  /// Whether the device is an iOS device (AppInfo's platform "iOS").
  static bool IsIOS(const AppInfo& app);
  /// The motor's pattern of a cross-platform kind (None: the default vibration's).
  static std::span<const int> Pattern(HapticTypes kind);

  // ---- cross-platform interface ----
  void SelectionFeedback() { Record(HapticTypes::Selection); }
  void SuccessNotification() { Record(HapticTypes::Success); }
  void WarningNotification() { Record(HapticTypes::Warning); }
  void FailureNotification() { Record(HapticTypes::Failure); }
  void LightImpact() { Record(HapticTypes::LightImpact); }
  void MediumImpact() { Record(HapticTypes::MediumImpact); }
  void HeavyImpact() { Record(HapticTypes::HeavyImpact); }
  /// The library's default vibration.
  void Vibrate();

  // ---- iOS interface ----
  void iOSInitializeHaptics() { iosEngine_ = true; }
  void iOSReleaseHaptics() { iosEngine_ = false; }
  bool iOSHapticsInitialized() const { return iosEngine_; }
  /// Feedback of `kind`; where the kind is unsupported a plain vibration follows when
  /// `defaultToRegularVibrate`; older devices vibrate only with `allowVibrationOnLegacyDevices`.
  void iOSTriggerHaptics(HapticTypes kind, bool defaultToRegularVibrate,
                         bool allowVibrationOnLegacyDevices);

  /// Every request so far, oldest first.
  const std::vector<HapticRequest>& requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

 private:
  void Record(HapticTypes kind);

  std::vector<HapticRequest> requests_;
  bool iosEngine_ = false;
};

}  // namespace engine::services
