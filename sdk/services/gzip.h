#pragma once
// Gzip compression (RFC 1952) of upload bodies, with zlib.
#include <optional>
#include <string>
#include <string_view>

namespace engine::services {

/// `data` as one gzip member; nullopt only when zlib fails (out of memory).
std::optional<std::string> GzipCompress(std::string_view data);
/// The uncompressed bytes of a gzip member, or nullopt when `data` is not one (tests and
/// tools read what was sent).
std::optional<std::string> GzipDecompress(std::string_view data);

}  // namespace engine::services
