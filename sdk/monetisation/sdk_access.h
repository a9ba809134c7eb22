#pragma once
// How the monetisation components reach the other managers without making any: through the
// registry's FindManager. A manager created on demand here would run its own start-up work
// (count a launch, start the services), which a popup or an ad screen must never cause.
#include "sdk/base/managers.h"
#include "sdk/remote/remote_settings_manager.h"
