/*
 * Stores the state and activates one image's object while deactivating the other's; an empty
 * reference is skipped.
 */
#include "sdk/presentation/image_toggle.h"

#include "engine/core/scene_object.h"

namespace TessalySDKSlim {

void ImageToggle::Set(bool i_State) {
  m_State = i_State;
  if (OffImage) OffImage->sceneObject().SetActive(!i_State);
  if (OnImage) OnImage->sceneObject().SetActive(i_State);
}

}  // namespace TessalySDKSlim
