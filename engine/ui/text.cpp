#include "engine/ui/text.h"

namespace engine {

void Text::SetFontSize(float size) {
  if (size > 0) fontSize_ = size;  // zero, negative or not a number: keep the last good size
}

}  // namespace engine
