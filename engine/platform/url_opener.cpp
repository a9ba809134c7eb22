#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace engine {

void UrlOpener::Open(const std::string& url) {
  opened_.push_back(url);
  if (!handOff_ || url.empty()) return;
  // The address is one argument of xdg-open; no shell ever sees it.
  std::string prog = "xdg-open";
  std::vector<char*> argv{prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, WNOHANG);
  }
}

}  // namespace engine
