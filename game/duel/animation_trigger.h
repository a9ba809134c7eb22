#pragma once
// Receives an animation event that hides the parent object of its node.
#include "engine/core/component.h"

class AnimationTrigger : public engine::Component {
 public:
  /// Hides the parent object (nothing at the root).
  void DisableParent();

 protected:
  void DeclareCallables(Callables& c) override;
};
