/*
 * Turns a type_info into readable text by demangling it, then optionally cutting off the enclosing
 * scopes.
 */
#include "sdk/util/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace TessalySDKSlim {

std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && demangled) ? demangled : type.name();
  // The demangler allocates its result with malloc; out already holds a copy, and freeing null is
  // harmless.
  std::free(demangled);
  return out;
}

std::string ShortTypeName(const std::type_info& type) {
  const std::string full = DemangledTypeName(type);
  // Only "::" outside template arguments separates namespaces.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    const char c = full[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // For "ns::Box<ns::Item>" start becomes 4 and the inner "::" is skipped at depth 1, giving
    // "Box<ns::Item>".
    if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

}  // namespace TessalySDKSlim
