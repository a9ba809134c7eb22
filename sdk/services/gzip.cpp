/*
 * Packs bytes into a gzip member and unpacks them again with zlib. Compression sizes its output up
 * front and runs in one step, while decompression grows the result chunk by chunk because the
 * final size isn't known. Both return nullopt unless zlib reports the end of the stream.
 */
#include "sdk/services/gzip.h"

#include <zlib.h>

namespace engine::services {
namespace {
// zlib's window size with 16 added: write (and expect) the gzip wrapper, not zlib's own.
constexpr int kGzipWindowBits = 15 + 16;
}  // namespace

std::optional<std::string> GzipCompress(std::string_view data) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    return std::nullopt;
  // deflateBound gives an upper limit for the compressed size, which lets a single Z_FINISH call
  // complete; the string is cut to the real length afterwards.
  std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + 18, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&z, Z_FINISH);
  std::size_t written = z.total_out;
  deflateEnd(&z);
  if (rc != Z_STREAM_END) return std::nullopt;
  out.resize(written);
  return out;
}

std::optional<std::string> GzipDecompress(std::string_view data) {
  z_stream z{};
  if (inflateInit2(&z, kGzipWindowBits) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char chunk[16384];
  int rc = Z_OK;
  // Output of 40000 bytes takes three rounds: 16384, 16384 and 7232, the last one ending with
  // Z_STREAM_END.
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - z.avail_out);
    if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
  }
  inflateEnd(&z);
  // Truncated input never reaches the stream's end, so the partial output is dropped.
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace engine::services
