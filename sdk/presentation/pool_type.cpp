/*
 * Gives pool types their text; a value cast from 7 comes out as "7".
 */
#include "sdk/presentation/pool_type.h"

namespace TessalySDKSlim {

std::string ToString(ePoolType i_Type) {
  switch (i_Type) {
    case ePoolType::PerProject:
      return "PerProject";
  }
  return std::to_string(static_cast<int>(i_Type));
}

}  // namespace TessalySDKSlim
