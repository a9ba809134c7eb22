#pragma once
// The object pool's type key. A project lists its pool types here; each type's name is the
// name of the pool's holder node and the start of its copies' names.
#include <string>

namespace TessalySDKSlim {

enum class ePoolType : int {
  PerProject = 0,
};

/// The type's name ("PerProject"); an undeclared value gives its number.
std::string ToString(ePoolType i_Type);

}  // namespace TessalySDKSlim
