#pragma once
// The holder of the rate-us popup: the manager registry references this component, and the
// analytics manager reaches the popup through it. No behaviour of its own.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace TessalySDKSlim {

class RateUsPopUp;

class InteractionManager : public engine::Component {
 public:
  /// The scene's rate-us popup; set in the scene.
  engine::Ref<TessalySDKSlim::RateUsPopUp> RateUsPopup;
};

}  // namespace TessalySDKSlim
