// What the sound libraries under the engine write by themselves: nothing, with or without a
// sound device (the engine's own log says whether there is one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"

namespace {

TEST(AudioLibraries, OpeningTheDeviceWritesNothingOnStderr) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A fresh process, so that the libraries initialise here; ALSA is the backend that probes
  // (and complains) where there is no sound card, whatever the other tests chose.
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "alsa", 1);
        unsetenv("ALSOFT_LOGLEVEL");
        std::string reason;
        const bool opened = engine::OpenDeviceOutput("", 48000, reason) != nullptr;
        std::_Exit(opened || !reason.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
