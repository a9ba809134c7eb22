#pragma once
// On a node whose children are the variants of a prop, one per level: shows the variant of the
// store's current level (the last one from then on).
#include "engine/core/component.h"

class WeightController : public engine::Component {
 public:
  /// Shows child L + 1 for level L while there is one after it, else the last child.
  void OnStart() override;
};
