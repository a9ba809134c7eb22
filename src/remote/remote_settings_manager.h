#pragma once
// Stand-in for the remote settings manager until remote configuration lands: it owns the typed
// remote values and the per-world updated event (which starts with one do-nothing handler), and
// fetches nothing.
#include "engine/core/event.h"
#include "src/framework/singleton.h"
#include "src/remote/firebase_remote_config.h"

namespace TessalySDKSlim {

/// The updated announcement; `i_IsUpdated` is true when fresh remote values were activated.
class FirebaseRemotConfigUpdatedEventList : public engine::Event<bool> {
 public:
  FirebaseRemotConfigUpdatedEventList() { Subscribe(&Nothing); }

 private:
  static void Nothing(bool) {}
};

class RemoteSettingsManager : public Singleton<RemoteSettingsManager> {
 public:
  static constexpr const char* k_FullName = "TessalySDKSlim.RemoteSettingsManager";

  /// Raised once per launch when the remote values arrived (or their wait timed out).
  static inline engine::WorldLocal<FirebaseRemotConfigUpdatedEventList>
      OnFirebaseRemotConfigUpdated;

  TessalySDKSlim::FirebaseRemoteConfig FirebaseRemoteConfig;
};

}  // namespace TessalySDKSlim
