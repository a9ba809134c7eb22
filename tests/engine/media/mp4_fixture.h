/*
 * Assembles MP4 files in memory from nested boxes. The small writers append big-endian numbers to
 * a byte vector, and Box puts a size and a type in front of a finished payload, so inner boxes are
 * built before the ones around them. Build joins the parts in the order the Movie settings ask
 * for; the media data is filler, not decodable video.
 */
#pragma once
// Builds small but well-formed MP4 files (only the boxes a player reads before decoding).
#include <cstdint>
#include <string>
#include <vector>

namespace mp4fixture {

using Bytes = std::vector<std::uint8_t>;

// Writes the low 32 bits, highest byte first, and drops the rest: 0x01020304 becomes 01 02 03 04.
inline void U32(Bytes& b, std::uint64_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}
inline void U64(Bytes& b, std::uint64_t v) {
  U32(b, v >> 32);
  U32(b, v & 0xffffffffu);
}
inline void Zeros(Bytes& b, std::size_t n) {
  b.insert(b.end(), n, 0);
}
inline void Append(Bytes& b, const Bytes& more) {
  b.insert(b.end(), more.begin(), more.end());
}

// The size counts the header too: a 10-byte payload gives 18. In the large form the first field is
// 1, which tells readers to take the 64-bit size after the type, here 26. The type needs at least
// four characters.
inline Bytes Box(const char* type, const Bytes& payload, bool largeSize = false) {
  Bytes b;
  if (largeSize) {
    U32(b, 1);
    b.insert(b.end(), type, type + 4);
    U64(b, payload.size() + 16);
  } else {
    U32(b, payload.size() + 8);
    b.insert(b.end(), type, type + 4);
  }
  Append(b, payload);
  return b;
}

// mvhd / mdhd: version 0 or 1, timescale, duration; the rest zero.
inline Bytes TimeHeader(const char* type, int version, std::uint32_t timescale,
                        std::uint64_t duration, std::size_t tail) {
  Bytes p;
  U32(p, static_cast<std::uint64_t>(version) << 24);
  if (version == 1) {
    U64(p, 0);
    U64(p, 0);
    U32(p, timescale);
    U64(p, duration);
  } else {
    U32(p, 0);
    U32(p, 0);
    U32(p, timescale);
    U32(p, duration);
  }
  Zeros(p, tail);
  return Box(type, p);
}

inline Bytes Track(const char* handler, int width, int height, std::uint32_t timescale,
                   std::uint64_t duration, std::uint32_t samples) {
  Bytes tkhd;
  U32(tkhd, 0);
  Zeros(tkhd, 72);
  // Width and height are 16.16 fixed point, so 320 is stored as 0x01400000.
  U32(tkhd, static_cast<std::uint64_t>(width) << 16);
  U32(tkhd, static_cast<std::uint64_t>(height) << 16);
  Bytes hdlr;
  U32(hdlr, 0);
  U32(hdlr, 0);
  hdlr.insert(hdlr.end(), handler, handler + 4);
  Zeros(hdlr, 13);
  Bytes stsz;
  U32(stsz, 0);
  U32(stsz, 0);
  U32(stsz, samples);
  Bytes mdia = TimeHeader("mdhd", 0, timescale, duration, 4);
  Append(mdia, Box("hdlr", hdlr));
  Append(mdia, Box("minf", Box("stbl", Box("stsz", stsz))));
  Bytes trak = Box("tkhd", tkhd);
  Append(trak, Box("mdia", mdia));
  return Box("trak", trak);
}

// The defaults describe 60 frames in 2.5 seconds, which is 24 per second.
struct Movie {
  double seconds = 2.5;
  int width = 320;
  int height = 240;
  std::uint32_t frames = 60;
  int headerVersion = 0;
  bool movieFirst = false;  // "fast start": moov before the media data
  bool largeMediaBox = false;
  bool audioTrackFirst = true;
};

inline Bytes Build(const Movie& m) {
  Bytes ftyp;
  ftyp.insert(ftyp.end(), {'i', 's', 'o', 'm', 0, 0, 2, 0, 'i', 's', 'o', 'm', 'm', 'p', '4', '1'});
  // Times are in units of 1/1000 second, so 2.5 becomes 2500; adding 0.5 rounds to the nearest
  // unit.
  Bytes moov = TimeHeader("mvhd", m.headerVersion, 1000,
                          static_cast<std::uint64_t>(m.seconds * 1000 + 0.5), 80);
  // The audio track lasts 3 seconds with 130 samples, unlike the default video, so a reader that
  // takes the first track without checking its handler gets wrong numbers.
  if (m.audioTrackFirst) Append(moov, Track("soun", 0, 0, 44100, 44100 * 3, 130));
  Append(moov, Track("vide", m.width, m.height, 12800,
                     static_cast<std::uint64_t>(m.seconds * 12800 + 0.5), m.frames));
  Bytes media(4096, 0xAB);
  Bytes file = Box("ftyp", ftyp);
  if (m.movieFirst) Append(file, Box("moov", moov));
  Append(file, Box("mdat", media, m.largeMediaBox));
  if (!m.movieFirst) Append(file, Box("moov", moov));
  return file;
}

}  // namespace mp4fixture
