#pragma once
// Stand-in for the ad facade until monetisation lands: a registered manager that shows nothing.
#include "src/framework/singleton.h"

namespace TessalySDKSlim {

class AdsManager : public Singleton<AdsManager> {
 public:
  static constexpr const char* k_FullName = "TessalySDKSlim.AdsManager";
};

}  // namespace TessalySDKSlim
