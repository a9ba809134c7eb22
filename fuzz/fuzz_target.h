#pragma once
// Shared by the fuzz targets: each fuzz/<name>.cpp defines LLVMFuzzerTestOneInput for one kind
// of outside input and drives the real code that reads it. libFuzzer calls it with generated
// inputs (DUEL_FUZZ builds); replay_main.cpp calls it with the kept corpus in the test run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/core/world.h"

namespace fuzz {

/// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// A property of the code that must hold for every input; a violation aborts, so both
/// libFuzzer and the replay report the input.
inline void Check(bool holds) {
  if (!holds) std::abort();
}

/// A folder of this process for the files a target writes (in memory where possible; removed
/// when the process ends normally).
std::filesystem::path ScratchFolder();

/// One world for the whole run, current on this thread, with its data folder under the
/// scratch folder and its log kept quiet: targets that need the engine share it.
engine::World& SharedWorld();

}  // namespace fuzz
