#pragma once
// Opens addresses for the player. Every address is recorded (tests and the trace read them);
// when hand-off is on, it is passed to the desktop's opener (xdg-open) as one argument,
// without a shell, so no address can run a command.
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  void Open(const std::string& url);
  const std::vector<std::string>& opened() const { return opened_; }
  void SetHandOffToDesktop(bool on) { handOff_ = on; }

 private:
  std::vector<std::string> opened_;
  bool handOff_ = false;
};

}  // namespace engine
