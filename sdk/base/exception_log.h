#pragma once
// The SDK's text for a caught exception, so every manager reports failures the same way.
#include <exception>
#include <string>
#include <string_view>

namespace TessalySDKSlim {

/// "Class-Function(), Exception: message | Stack: stack".
std::string FormatException(std::string_view className, std::string_view functionName,
                            std::string_view message, std::string_view stack = {});

/// Writes FormatException as an error line on the current world's log (nothing without one).
/// C++ exceptions carry no stack trace, so the stack part stays empty.
void LogException(std::string_view className, std::string_view functionName,
                  const std::exception& error);

}  // namespace TessalySDKSlim
