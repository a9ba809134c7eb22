#pragma once
// The bet stack: a pile of bills on the bet screen (the stack's children). Every raise of the
// bet adds a bill, every lowering removes a random one; a level load, which sets the bet back
// to the minimum, empties it.
#include <string>
#include <vector>

#include "engine/core/component.h"

class MoneyStack : public engine::Component {
 public:
  /// Names of the bill templates to pile up.
  std::vector<std::string> BillTemplates;

  /// Becomes the HUD's bet stack.
  void OnCreate() override;
  /// A copy of a random bill template at the stack's place, as its child.
  void AddMoney();
  /// Removes a random bill; nothing when the stack is empty.
  void RemoveMoney();
  /// Removes every bill (the bet went back to the minimum).
  void Clear();
};
