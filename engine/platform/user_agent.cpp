#include "engine/platform/user_agent.h"

namespace engine {

// A native build is no browser: services read the kernel instead.
std::string BrowserUserAgent() {
  return {};
}

}  // namespace engine
