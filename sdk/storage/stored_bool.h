#pragma once
// A boolean under any key of the current world's preference store, kept as the integer 1 or 0.
#include <string_view>

namespace TessalySDKSlim {

class StoredBool {
 public:
  /// `i_Default` while the key is absent, else whether the stored integer equals 1.
  static bool GetBool(std::string_view key, bool i_Default);
  /// Stores 1 or 0.
  static void SetBool(std::string_view key, bool state);
};

}  // namespace TessalySDKSlim
