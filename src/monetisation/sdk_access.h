#pragma once
// How the monetisation components reach the other managers without making any: through the
// registry's FindManager. A manager created on demand here would run its own start-up work
// (count a launch, start the services), which a popup or an ad screen must never cause.
#include "src/base/managers.h"
#include "src/remote/remote_settings_manager.h"
