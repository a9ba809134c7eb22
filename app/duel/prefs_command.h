#pragma once
#include <filesystem>
#include <string>

namespace duel_app {

/// `duel prefs`: prints the preference store in `dataDir` (empty: the default data folder) as
/// one JSON object (key -> value), changing nothing in the folder (no store there: exit 2; a
/// store it cannot read: one line on stderr, exit 1), or empties it with `clear` (no store:
/// nothing to do; exit 2 while a game holds the folder). Returns the exit code.
int RunPrefsCommand(const std::filesystem::path& dataDir, bool clear);

}  // namespace duel_app
