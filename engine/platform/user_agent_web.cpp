#include <emscripten/emscripten.h>

#include <cstring>

#include "engine/platform/user_agent.h"

namespace {

// Writes navigator.userAgent into `out` (at most `size` bytes).
// The body is JavaScript.
// clang-format off
EM_JS(void, WebUserAgent, (char* out, int size), {
  stringToUTF8(typeof navigator !== "undefined" ? navigator.userAgent : "", out, size);
});
// clang-format on

}  // namespace

namespace engine {

std::string BrowserUserAgent() {
  std::string agent(1024, '\0');
  WebUserAgent(agent.data(), static_cast<int>(agent.size()));
  agent.resize(std::strlen(agent.c_str()));
  return agent;
}

}  // namespace engine
