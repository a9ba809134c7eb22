#pragma once
// The seam between the HTTP client and the module that carries libcurl (engine_http_curl.so,
// built beside the executables): the transport is made, and libcurl with its TLS and
// authentication libraries loaded, by the first http:// or https:// request. "file://"
// requests never need it. Both sides are built from this tree at the same time; the version
// refuses a stale module.
#include <memory>

#include "engine/media/http_transport.h"

namespace engine::detail::http_module {

inline constexpr int kVersion = 2;  // 2: POST bodies and response headers
/// The module's file name, looked for beside the executable, then on its run path.
inline constexpr const char* kFileName = "engine_http_curl.so";
/// The name of the module's Entry.
inline constexpr const char* kEntryName = "engine_http_module_entry";

/// What the module exports under kEntryName.
struct Entry {
  int version;
  /// A libcurl transport for http:// and https:// jobs; it is never handed "file://" ones.
  std::shared_ptr<HttpTransport> (*make)();
};

}  // namespace engine::detail::http_module
