/*
 * Hands out the remote configuration by reference, falling back to one static default-built object
 * when FindManager finds no manager.
 */
#include "src/monetisation/sdk_access.h"

#include "src/remote/remote_settings_manager.h"

namespace TessalySDKSlim {

const FirebaseRemoteConfig& RemoteValues() {
  if (RemoteSettingsManager* remote = FindManager(&ManagersBase::RemoteSettings))
    return remote->FirebaseRemoteConfig;
  static const FirebaseRemoteConfig k_Defaults;
  return k_Defaults;
}

}  // namespace TessalySDKSlim
