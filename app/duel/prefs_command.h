#pragma once
#include <filesystem>
#include <string>

namespace duel_app {

/// `duel prefs`: prints the preference store in `dataDir` as one JSON object (key -> value),
/// or empties it with `clear`. Returns the process exit code.
int RunPrefsCommand(const std::filesystem::path& dataDir, bool clear);

}  // namespace duel_app
