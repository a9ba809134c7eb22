#pragma once
// A row of bullet models (the children) that can be taken away one by one, last first.
#include "engine/core/component.h"

class Bullets : public engine::Component {
 public:
  /// Index of the last shown bullet model among the children (-1 once all are taken).
  int CurrentBulletIndex = 0;

  /// CurrentBulletIndex := the last child.
  void OnStart() override;
  /// Hides the last shown bullet; nothing once all are hidden.
  void RemoveBullet();

 protected:
  void DeclareCallables(Callables& c) override;
};
