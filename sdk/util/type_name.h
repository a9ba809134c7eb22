#pragma once
// Readable class names for log lines and registries: the demangled C++ name ("Ns::Class") and
// the class's own name without its namespaces ("Class").
#include <string>
#include <typeinfo>

namespace TessalySDKSlim {

/// The demangled name of a type, namespaces separated by "::".
std::string DemangledTypeName(const std::type_info& type);
/// The class's own name: the demangled name after its last "::" (template arguments kept).
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
  return DemangledTypeName(typeid(T));
}

}  // namespace TessalySDKSlim
