#pragma once
// `duel queue --data-dir D`: what waits in the analytics upload queue of a data folder.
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
  /// Prints, per service that uploads, its queued events and the time of the oldest; returns
  /// the exit code.
  int Run() const;

 private:
  CLI::App* command_ = nullptr;
  std::string dataDir_;
};

/// The report for `dataDir` (one line per service, or one line saying the folder has no
/// queue), as `duel queue` prints it; empty with `error` set when the folder is missing, not a
/// folder, or its queue cannot be read (`damaged` set when the queue is damaged: exit 2).
std::string QueueReport(const std::filesystem::path& dataDir, std::string& error,
                        bool* damaged = nullptr);

}  // namespace duel_app
