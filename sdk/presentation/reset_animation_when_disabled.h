#pragma once
// Puts the children of a panel back into their anchor areas when the panel is hidden, so that
// animations that moved them start from the layout again next time.
#include "engine/core/component.h"

class ResetAnimationWhenDisabled : public engine::Component {
 public:
  /// Offsets of every direct child's UI rectangle to (0, 0) at both corners.
  void OnDisable() override;

  // ---- kept for compatibility: part of the interface callers may use; nothing here reads or
  // calls them ----
  /// Present; not consulted.
  bool IsSuccessPanel = false;
};
