#pragma once
// On a node whose children are alternative looks of a character: shows one of them at random.
#include "engine/core/component.h"

class SelectRandomSkin : public engine::Component {
 public:
  /// RandomSkin().
  void OnStart() override;
  /// Hides every child, then shows one chosen uniformly.
  void RandomSkin();
};
