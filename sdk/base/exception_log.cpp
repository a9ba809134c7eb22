/*
 * Builds the text for a caught exception and writes it as an error on the current world's log.
 */
#include "sdk/base/exception_log.h"

#include "engine/core/world.h"

namespace TessalySDKSlim {

std::string FormatException(std::string_view className, std::string_view functionName,
                            std::string_view message, std::string_view stack) {
  std::string out;
  // The fixed pieces take 1 + 15 + 10 = 26 characters, so 32 spare ones let the text be built
  // without growing again.
  out.reserve(className.size() + functionName.size() + message.size() + stack.size() + 32);
  out.append(className).append("-").append(functionName).append("(), Exception: ");
  out.append(message).append(" | Stack: ").append(stack);
  return out;
}

void LogException(std::string_view className, std::string_view functionName,
                  const std::exception& error) {
  if (engine::World* world = engine::World::Current())
    world->log().Error(FormatException(className, functionName, error.what()));
}

}  // namespace TessalySDKSlim
