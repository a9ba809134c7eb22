#include "engine/media/mp4_info.h"

#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Every size and offset below comes from the file, so each read is checked against the
// bytes actually present.
class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> b) : b_(b) {}
  std::size_t size() const { return b_.size(); }
  // Subtracting from the size, instead of adding at and n, keeps a huge n from wrapping round and
  // passing. The readers below do no checking of their own, so callers ask Has first.
  bool Has(std::size_t at, std::size_t n) const { return at <= b_.size() && n <= b_.size() - at; }
  std::uint32_t U32(std::size_t at) const {
    return (std::uint32_t{b_[at]} << 24) | (std::uint32_t{b_[at + 1]} << 16) |
           (std::uint32_t{b_[at + 2]} << 8) | std::uint32_t{b_[at + 3]};
  }
  std::uint64_t U64(std::size_t at) const { return (std::uint64_t{U32(at)} << 32) | U32(at + 4); }
  std::string_view Type(std::size_t at) const {
    return {reinterpret_cast<const char*>(b_.data() + at), 4};
  }
  Bytes Sub(std::size_t at, std::size_t n) const { return Bytes(b_.subspan(at, n)); }

 private:
  std::span<const std::uint8_t> b_;
};

// Calls fn(type, payload) for every box in `b`; stops at the first malformed header.
template <class F>
void ForEachBox(const Bytes& b, F&& fn) {
  std::size_t at = 0;
  while (b.Has(at, 8)) {
    std::uint64_t size = b.U32(at);
    std::string_view type = b.Type(at + 4);
    std::size_t header = 8;
    // A size of 1 means the real size follows as 64 bits, making the header 16 bytes; a size of 0
    // means the box runs to the end of its parent.
    if (size == 1) {
      if (!b.Has(at, 16)) return;
      size = b.U64(at + 8);
      header = 16;
    } else if (size == 0) {
      size = b.size() - at;
    }
    // A size of at least the header keeps the payload length from going below zero and makes every
    // step move forwards, so the loop ends. A box of 24 bytes with an 8-byte header yields 16
    // payload bytes.
    if (size < header || size > b.size() - at) return;
    fn(type, b.Sub(at + header, static_cast<std::size_t>(size) - header));
    at += static_cast<std::size_t>(size);
  }
}

// The largest movie box read: a real one is a few kilobytes per minute of media.
constexpr std::uint64_t kMaxMovieBox = 64ull * 1024 * 1024;

struct TimeHeader {
  std::uint32_t timescale = 0;
  std::uint64_t duration = 0;
};

// mvhd and mdhd share the layout of these fields.
bool ReadTimeHeader(const Bytes& p, TimeHeader& out) {
  if (!p.Has(0, 4)) return false;
  // The top byte is the version. Version 1 stores two 64-bit dates before the timescale, putting
  // it at 20 (4 + 8 + 8); otherwise they are 32-bit and it is at 12 (4 + 4 + 4).
  if (p.U32(0) >> 24 == 1) {
    if (!p.Has(0, 32)) return false;
    out.timescale = p.U32(20);
    out.duration = p.U64(24);
  } else {
    if (!p.Has(0, 20)) return false;
    out.timescale = p.U32(12);
    out.duration = p.U32(16);
  }
  // A zero timescale is refused because callers divide by it.
  return out.timescale != 0;
}

struct Track {
  bool video = false;
  int width = 0;
  int height = 0;
  TimeHeader media;
  std::int64_t samples = 0;
};

void ReadSampleTable(const Bytes& stbl, Track& t) {
  ForEachBox(stbl, [&](std::string_view type, const Bytes& p) {
    // Both box types keep their sample count at offset 8, after the version word and the sample
    // size field.
    if ((type == "stsz" || type == "stz2") && p.Has(8, 4)) t.samples = p.U32(8);
  });
}

Track ReadTrack(const Bytes& trak) {
  Track t;
  ForEachBox(trak, [&](std::string_view type, const Bytes& p) {
    if (type == "tkhd" && p.Has(0, 84)) {
      // Width and height are the last eight bytes in either version of the box, so they are read
      // from the end. They are 16.16 fixed point: 0x07800000 >> 16 gives 1920.
      std::size_t end = p.size();
      t.width = static_cast<int>(p.U32(end - 8) >> 16);
      t.height = static_cast<int>(p.U32(end - 4) >> 16);
    } else if (type == "mdia") {
      ForEachBox(p, [&](std::string_view mtype, const Bytes& m) {
        if (mtype == "hdlr" && m.Has(8, 4)) {
          t.video = m.Type(8) == "vide";
        } else if (mtype == "mdhd") {
          // The result can be ignored: when the read fails the timescale stays 0, and ParseMovie
          // then computes no frame rate.
          ReadTimeHeader(m, t.media);
        } else if (mtype == "minf") {
          ForEachBox(m, [&](std::string_view itype, const Bytes& i) {
            if (itype == "stbl") ReadSampleTable(i, t);
          });
        }
      });
    }
  });
  return t;
}

std::optional<Mp4Info> ParseMovie(const Bytes& moov) {
  std::optional<Mp4Info> info;
  bool haveVideo = false;
  ForEachBox(moov, [&](std::string_view type, const Bytes& p) {
    if (type == "mvhd") {
      TimeHeader h;
      if (!ReadTimeHeader(p, h)) return;
      if (!info) info.emplace();
      info->duration = static_cast<double>(h.duration) / h.timescale;
    } else if (type == "trak" && !haveVideo) {
      Track t = ReadTrack(p);
      // Returning before haveVideo is set lets the search go on past sound tracks to the first
      // video track.
      if (!t.video) return;
      haveVideo = true;
      if (!info) info.emplace();
      info->width = t.width;
      info->height = t.height;
      info->frameCount = t.samples;
      // For example, 300 samples over 128000 units at 12800 per second last 10 s, which gives 30
      // frames per second.
      if (t.media.timescale && t.media.duration && t.samples > 0)
        info->frameRate = static_cast<double>(t.samples) /
                          (static_cast<double>(t.media.duration) / t.media.timescale);
    }
  });
  // A movie with neither a length nor any video frames counts as unreadable.
  if (info && info->duration <= 0 && info->frameCount == 0) return std::nullopt;
  return info;
}

}  // namespace

std::optional<Mp4Info> ParseMp4Info(std::span<const std::uint8_t> file) {
  // As ReadMp4Info reads a file on disk: the first movie box decides (a decoder skips any
  // later one as a duplicate), and one larger than the bound is refused.
  std::optional<Mp4Info> out;
  bool seen = false;
  ForEachBox(Bytes(file), [&](std::string_view type, const Bytes& p) {
    if (type != "moov" || seen) return;
    seen = true;
    if (p.size() <= kMaxMovieBox) out = ParseMovie(p);
  });
  return out;
}

std::optional<Mp4Info> ReadMp4Info(const std::filesystem::path& path) {
  // Walk the top-level boxes on disk and read only the movie box: the media data around it
  // may be large and is not needed here.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  auto fileSize = static_cast<std::uint64_t>(in.tellg());
  std::uint64_t at = 0;
  while (at + 8 <= fileSize) {
    std::uint8_t head[16] = {};
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(head), 8)) return std::nullopt;
    Bytes h(std::span<const std::uint8_t>(head, 16));
    std::uint64_t size = h.U32(0);
    std::uint64_t header = 8;
    bool isMovie = std::memcmp(head + 4, "moov", 4) == 0;
    if (size == 1) {
      if (!in.read(reinterpret_cast<char*>(head + 8), 8)) return std::nullopt;
      size = h.U64(8);
      header = 16;
    } else if (size == 0) {
      size = fileSize - at;
    }
    if (size < header || size > fileSize - at) return std::nullopt;
    if (isMovie) {
      if (size - header > kMaxMovieBox) return std::nullopt;
      std::vector<std::uint8_t> box(static_cast<std::size_t>(size - header));
      in.seekg(static_cast<std::streamoff>(at + header));
      if (!in.read(reinterpret_cast<char*>(box.data()), static_cast<std::streamsize>(box.size())))
        return std::nullopt;
      return ParseMovie(Bytes(box));
    }
    at += size;
  }
  return std::nullopt;
}

}  // namespace engine
