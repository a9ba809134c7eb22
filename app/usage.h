#pragma once
// The command line of the executables. Scripts tell a usage error by its exit code, so every
// one of them (an unknown option, a value of the wrong type or out of range, a missing or a
// meaningless combination) ends the process with 2, the option library's message and a hint
// to --help; --help itself exits 0.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace app_usage {

inline constexpr int kUsageExit = 2;
inline constexpr const char* kHelpHint = "Run with --help for more information.";

/// Parses the command line into `app`: nullopt to go on, else the process's exit code (0 after
/// --help, 2 after a usage error, whose message goes to stderr after "<tool>: ").
inline std::optional<int> Parse(CLI::App& app, int argc, char** argv, const std::string& tool) {
  app.failure_message([tool](const CLI::App* a, const CLI::Error& e) {
    return tool + ": " + CLI::FailureMessage::simple(a, e);
  });
  try {
    app.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == static_cast<int>(CLI::ExitCodes::Success) ? 0 : kUsageExit;
  }
}

/// Transform for an option that takes a whole decimal number of at most 64 bits (a seed): the
/// option library alone would wrap "-1", saturate a number too large and read "010" as octal.
inline CLI::Validator WholeNumber() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const std::string refusal =
            "takes a whole number from 0 to 18446744073709551615, not '" + text + "'";
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
          return refusal;
        text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
        errno = 0;
        std::strtoull(text.c_str(), nullptr, 10);
        return errno == ERANGE ? refusal : std::string();
      },
      "");
}

/// A usage error that only the program itself can see (a value's form the option library does
/// not check): the message and the hint on stderr; returns 2.
inline int UsageError(const std::string& tool, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n%s\n", tool.c_str(), message.c_str(), kHelpHint);
  return kUsageExit;
}

}  // namespace app_usage
