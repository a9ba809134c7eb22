#pragma once
// The device's vibration motor, where the platform lets a program drive it: in a browser,
// navigator.vibrate (Android's browsers have it; iOS's and desktop ones mostly not). A native
// build has no motor to drive.
#include <span>

namespace engine {

/// Runs `patternMs` on the motor: milliseconds on, off, on, ... (one value: a single pulse).
/// False when there is no motor to drive (a desktop; a browser without navigator.vibrate, or
/// whose page no person has touched yet, which browsers refuse) or the device refused.
bool VibrateDevice(std::span<const int> patternMs);

}  // namespace engine
