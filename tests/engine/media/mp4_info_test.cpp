/*
 * Builds small MP4 files in memory with mp4fixture and checks that ReadMp4Info, given a path, and
 * ParseMp4Info, given bytes, agree on them. Good layouts must give back the numbers they were
 * built from, while broken input must give an empty result. Files are written to a temporary
 * folder first, so both readers see the same bytes.
 */
#include "engine/media/mp4_info.h"

#include <gtest/gtest.h>

#include "engine/media/file_io.h"
#include "mp4_fixture.h"
#include "support/harness.h"

namespace {

TEST(Mp4Info, ReadsLengthFrameSizeAndFramesInEveryLayout) {
  support::TempDir dir;
  struct Case {
    const char* what;
    mp4fixture::Movie movie;
  };
  std::vector<Case> cases = {
      {"movie box last", {}},
      {"fast start", {.movieFirst = true}},
      {"64-bit headers", {.headerVersion = 1, .largeMediaBox = true}},
      {"video track only",
       {.seconds = 4, .width = 1080, .height = 1920, .frames = 120, .audioTrackFirst = false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto bytes = mp4fixture::Build(c.movie);
    auto path = dir.path() / "clip.mp4";
    // Every case overwrites the same clip.mp4, so a failed write has to stop the test here or the
    // previous case's file would be read.
    ASSERT_EQ(engine::WriteFileReplacing(path, bytes), "");
    for (auto info : {engine::ReadMp4Info(path), engine::ParseMp4Info(bytes)}) {
      ASSERT_TRUE(info.has_value());
      EXPECT_DOUBLE_EQ(info->duration, c.movie.seconds);
      EXPECT_EQ(info->width, c.movie.width);
      EXPECT_EQ(info->height, c.movie.height);
      EXPECT_EQ(info->frameCount, c.movie.frames);
      // The rate is derived, hence the tolerance: 120 frames over 4 seconds give 30.
      EXPECT_NEAR(info->frameRate, c.movie.frames / c.movie.seconds, 1e-9);
    }
  }
}

TEST(Mp4Info, RejectsWhatIsNotAMovieWithoutReadingPastTheEnd) {
  auto good = mp4fixture::Build({});
  std::vector<mp4fixture::Bytes> bad = {
      {},
      {'h', 'e', 'l', 'l', 'o'},
      mp4fixture::Box("ftyp", {'i', 's', 'o', 'm'}),  // no movie box at all
  };
  // Every truncation of a real file, and a box that claims more than there is.
  for (std::size_t n = 0; n < good.size(); n += 7) bad.emplace_back(good.begin(), good.begin() + n);
  auto lying = good;
  // Box sizes are big-endian, so this is the top byte of the first box's size, which now claims
  // about 2 GB.
  lying[0] = 0x7f;
  bad.push_back(lying);
  for (auto& b : bad) EXPECT_FALSE(engine::ParseMp4Info(b).has_value()) << b.size();

  support::TempDir dir;
  EXPECT_FALSE(engine::ReadMp4Info(dir.path() / "missing.mp4").has_value());
  auto cut = dir.path() / "cut.mp4";
  // With the movie box last, losing 10 bytes cuts into that box.
  ASSERT_EQ(engine::WriteFileReplacing(cut, std::span(good.data(), good.size() - 10)), "");
  EXPECT_FALSE(engine::ReadMp4Info(cut).has_value());
}

TEST(Mp4Info, BothReadersTakeTheFirstMovieBoxOfAFileWithTwo) {
  // A movie box with no movie header in it, and a well-formed one.
  const mp4fixture::Bytes unreadable = mp4fixture::Box("moov", mp4fixture::Box("free", {1, 2}));
  const mp4fixture::Bytes good = mp4fixture::Build({.movieFirst = true});
  ASSERT_EQ(std::string(good.begin() + 4, good.begin() + 8), "ftyp");
  // 24 must stay the length of the fixture's whole ftyp box, header included; otherwise the pieces
  // joined below would not start on box boundaries.
  const mp4fixture::Bytes ftyp(good.begin(), good.begin() + 24);
  const mp4fixture::Bytes rest(good.begin() + 24, good.end());  // the good movie, the media
  auto join = [](std::initializer_list<const mp4fixture::Bytes*> pieces) {
    mp4fixture::Bytes out;
    for (const mp4fixture::Bytes* p : pieces) mp4fixture::Append(out, *p);
    return out;
  };
  struct Case {
    const char* what;
    mp4fixture::Bytes file;
    bool readable;
  };
  // The same three pieces in two orders: a reader that skipped the bad box and went on to the good
  // one would fail the first case.
  const Case cases[] = {
      {"the unreadable one first", join({&ftyp, &unreadable, &rest}), false},
      {"the readable one first", join({&ftyp, &rest, &unreadable}), true},
  };
  support::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto path = dir.path() / "two.mp4";
    ASSERT_EQ(engine::WriteFileReplacing(path, c.file), "");
    const auto fromFile = engine::ReadMp4Info(path);
    const auto fromBytes = engine::ParseMp4Info(c.file);
    EXPECT_EQ(fromFile.has_value(), c.readable);
    EXPECT_EQ(fromBytes.has_value(), c.readable);
    // Both are empty in the first case, so there is nothing to compare.
    if (fromFile && fromBytes) {
      EXPECT_EQ(fromFile->frameCount, fromBytes->frameCount);
      EXPECT_DOUBLE_EQ(fromFile->duration, fromBytes->duration);
    }
  }
}

}  // namespace
