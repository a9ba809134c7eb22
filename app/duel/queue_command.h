#pragma once
// `duel queue --data-dir D`: what waits in the analytics upload queue of a data folder;
// with --validate --config FILE, the Google Analytics events that wait are also sent, in
// their batches, to the Measurement Protocol's validation server of the endpoint FILE names
// (which collects nothing), and its findings printed. The queue is only read.
#include <filesystem>
#include <string>

namespace CLI {
class App;
}

namespace duel_app {

/// The `queue` subcommand, added to the command line by Add before parsing.
class QueueCommand {
 public:
  void Add(CLI::App& app);
  /// The subcommand was given.
  bool chosen() const;
  /// Prints, per service that uploads, its queued events and the time of the oldest (and, with
  /// --validate, the validation server's findings); returns the exit code (3: the validation server found problems).
  int Run() const;

 private:
  CLI::App* command_ = nullptr;
  std::string dataDir_;
  std::string configFile_;
  bool validate_ = false;
};

/// The report for `dataDir` (one line per service, or one line saying the folder has no
/// queue), as `duel queue` prints it; empty with `error` set when the folder is missing, not a
/// folder, or its queue cannot be read (`damaged` set when the queue is damaged: exit 2).
std::string QueueReport(const std::filesystem::path& dataDir, std::string& error,
                        bool* damaged = nullptr);

/// The validation server's findings for the Google Analytics events queued in `dataDir`, one
/// block per batch, as `duel queue --validate` prints them; `findings` counts them. Empty with
/// `error` set when the settings lack the endpoint, the queue cannot be read or the server
/// gives no validation answer. Secrets are masked.
std::string ValidationReport(const std::filesystem::path& dataDir,
                             const std::filesystem::path& configFile, int& findings,
                             std::string& error);

}  // namespace duel_app
