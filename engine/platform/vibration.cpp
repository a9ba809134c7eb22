#include "engine/platform/vibration.h"

namespace engine {

// A desktop has no motor; the haptics service's record is all there is.
bool VibrateDevice(std::span<const int>) {
  return false;
}

}  // namespace engine
