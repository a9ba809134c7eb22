#pragma once
// SHA-256 and HMAC-SHA256 (FIPS 180-4, RFC 2104), for signing upload bodies. Our own small
// implementation rather than a crypto library: it has to build the same way for the browser,
// where no system library is at hand, and signing a few kilobytes every few seconds needs no
// speed.
#include <array>
#include <cstdint>
#include <string_view>

namespace engine::services {

using Sha256Digest = std::array<std::uint8_t, 32>;

/// The SHA-256 digest of `data`.
Sha256Digest Sha256(std::string_view data);
/// HMAC-SHA256 of `message` under `key` (any length; longer than a block is hashed first).
Sha256Digest HmacSha256(std::string_view key, std::string_view message);

}  // namespace engine::services
