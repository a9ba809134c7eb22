#pragma once
// How the monetisation components reach the other managers without making any: through the
// registry's FindManager. A manager created on demand here would run its own start-up work
// (count a launch, start the services), which a popup or an ad screen must never cause.
#include "src/base/managers.h"

namespace TessalySDKSlim {

class FirebaseRemoteConfig;

/// The remote settings manager's typed values; without one, values with the same keys and
/// local defaults (the values themselves live in the preference store either way).
const FirebaseRemoteConfig& RemoteValues();

}  // namespace TessalySDKSlim
