#pragma once
// A bill of the claimed winnings: from the moment it starts it flies along a curve to the HUD's
// coin icon, then it is gone (1.1 s after it started).
#include "engine/core/component.h"
#include "engine/core/routine.h"

class MoneyBillUI : public engine::Component {
 public:
  static constexpr float k_FlightSeconds = 1.0f;
  static constexpr float k_LifeSeconds = 1.1f;

  /// Largest sideways offset (world units) of the path's middle point.
  float RandomXrange = 3.0f;

  /// Starts the flight.
  void OnStart() override;

 protected:
  void DeclareCallables(Callables& c) override;

 private:
  engine::Routine Fly();
};
