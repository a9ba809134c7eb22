#pragma once
// A two-state picture: the on image shows exactly while the state is true, the off image
// exactly while it is false.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace TessalySDKSlim {

class ImageToggle : public engine::Component {
 public:
  bool m_State = false;
  engine::Ref<engine::Image> OnImage;
  engine::Ref<engine::Image> OffImage;

  /// Stores the state, then shows or hides the off image's object, then the on image's.
  void Set(bool i_State);
  /// Set(not m_State).
  void Toggle() { Set(!m_State); }
};

}  // namespace TessalySDKSlim
