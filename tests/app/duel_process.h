#pragma once
// Running the built `duel` executable from a test, the way a script would, and reading what it
// leaves behind: its output, its trace and its preference store.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace duel_test {

namespace fs = std::filesystem;
using nlohmann::json;

/// The build folder's `duel`: from DUEL_BINARY_DIR when ctest sets it, else the folder above
/// this test binary (build/tests/test_app -> build/duel).
inline fs::path DuelBinary() {
  if (const char* dir = std::getenv("DUEL_BINARY_DIR"); dir && *dir) return fs::path(dir) / "duel";
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path("duel") : self.parent_path().parent_path() / "duel";
}

inline std::string Quote(const fs::path& p) {
  return "'" + p.string() + "'";
}

struct Outcome {
  int exitCode = -1;
  std::string out;  // stdout, then stderr
};

inline std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Runs `duel` with `args` (already quoted where needed); stderr is kept in a file under
/// `scratch` and appended to the output.
inline Outcome Duel(const std::string& args, const fs::path& scratch) {
  const fs::path errFile = scratch / "stderr.txt";
  const std::string command = Quote(DuelBinary()) + " " + args + " 2>" + Quote(errFile);
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out += ReadFile(errFile);
  return run;
}

/// The trace's lines, one JSON object each.
inline std::vector<json> ReadTrace(const fs::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) lines.push_back(json::parse(line));
  return lines;
}

/// JSON lines of another file (the analytics services' records).
inline std::vector<json> ReadJsonLines(const fs::path& file) {
  return ReadTrace(file);
}

/// `duel prefs --data-dir DIR` as a JSON object (null when it fails).
inline json Prefs(const fs::path& dataDir, const fs::path& scratch) {
  Outcome run = Duel("prefs --data-dir " + Quote(dataDir), scratch);
  if (run.exitCode != 0) return nullptr;
  return json::parse(run.out.substr(0, run.out.rfind('}') + 1), nullptr, false);
}

}  // namespace duel_test
