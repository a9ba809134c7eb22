#pragma once
// The partial results of one slice of a run (`duel-sim --shard K/N --out part.json`), and how
// the parts of all N slices are put back together (`duel-sim merge part*.json`): a JSON file
// holding the run's settings, the slice, and every level record of the units it played, with
// each unit's frames, simulated time, problems and template values. Merging the N parts gives
// the outcome the single run would have had, unit for unit, so the report, the CSV and the
// chart come out the same to the last byte (all but the speed line, which is the parts' own).
#include <filesystem>
#include <string>
#include <vector>

#include "app/duel-sim/sim_runner.h"

namespace duel_sim {

/// What a run was asked for, as a part records it; the parts of one run agree on all of it.
struct RunSettings {
  SimOptions options;      // with the slice of the part
  std::string autoplay;    // the --autoplay text as given (empty: the default play)
  std::string configFile;  // the --config file as named (empty: the shipped assets)
};

/// One slice's results as read from its file.
struct Part {
  RunSettings settings;
  RunOutcome outcome;  // outcomes of the units the slice played; the others empty
};

/// Writes the slice's results to `file`; false with `error` set when it cannot.
bool WritePart(const std::filesystem::path& file, const RunSettings& settings,
               const RunOutcome& outcome, std::string& error);

/// Reads a part written by WritePart; false with `error` set for a file that cannot be read,
/// is not a part, or does not fit the plan of the run it names.
bool ReadPart(const std::filesystem::path& file, Part& part, std::string& error);

/// Puts the parts of every slice of one run together: `settings` and `outcome` as the single
/// run would have them (threads: the most any part used; wall time: the parts' added up).
/// False with `error` set when the parts are of different runs, or a slice is missing or
/// given twice.
bool MergeParts(const std::vector<Part>& parts, const std::vector<std::string>& names,
                RunSettings& settings, RunOutcome& outcome, std::string& error);

}  // namespace duel_sim
