#pragma once
// Stand-in for the splash screen manager until splash and loading screens land.
#include "src/framework/singleton.h"

namespace TessalySDKSlim {

class SplashScreenManager : public Singleton<SplashScreenManager> {
 public:
  static constexpr const char* k_FullName = "TessalySDKSlim.SplashScreenManager";
};

}  // namespace TessalySDKSlim
