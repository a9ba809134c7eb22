#pragma once
// The duel's welcome screen; all its behaviour is the menu screen's.
#include "sdk/presentation/menu_screen_base.h"

class Screen_Welcome : public TessalySDKSlim::MenuManagerV1::MenuScreenBase {};
