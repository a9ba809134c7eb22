#pragma once
// A list of names for a character; only data.
#include <string>
#include <vector>

#include "engine/core/component.h"

class RandomNickname : public engine::Component {
 public:
  std::vector<std::string> Nicknames;

  /// Nothing.
  void OnStart() override {}
};
