/*
 * Pins down how file URLs turn into paths and back, and how whole files are written and read. The
 * URL tests are pure conversions, apart from one relative path that depends on the current
 * directory. The file tests work in a temporary folder: they write first, then read back with a
 * byte limit. A write reports success as an empty string, while a read returns its data together
 * with an error code.
 */
#include "engine/media/file_io.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "support/harness.h"

namespace {

TEST(FileUrl, MapsAddressesToPaths) {
  struct Case {
    const char* url;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"file:///data/VideoAd.mp4", "/data/VideoAd.mp4"},
      {"FILE:///data/x", "/data/x"},
      {"file://localhost/data/x", "/data/x"},
      // Joined from "file://" and a folder as it is, spaces and all.
      {"file:///home/p/.local/share/Revolver Duel/videoad.mp4",
       "/home/p/.local/share/Revolver Duel/videoad.mp4"},
      {"file://./Revolver Duel-data/VideoAd.mp4", "./Revolver Duel-data/VideoAd.mp4"},
      {"file:///a%20b/c%2Ed", "/a b/c.d"},
      {"file:///100%/x", "/100%/x"},    // a lone percent sign stays
      {"file:///a%2Fb", std::nullopt},  // an encoded separator would hide the real path
      {"file:///a%00b", std::nullopt},
      {"file://", std::nullopt},
      {"http://host/x", std::nullopt},
      {"/plain/path", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto p = engine::FileUrlToPath(c.url);
    // This has to stop the test on a mismatch: once both sides agree, a set p means c.path is set
    // too, so dereferencing it below is valid.
    ASSERT_EQ(p.has_value(), c.path.has_value());
    if (p) {
      EXPECT_EQ(p->string(), *c.path);
    }
  }
}

// The first path holds a literal "%41", which a decoder would turn into 'A'. The percent sign
// itself must be escaped, giving "%2541", or the address would read back as
// "/data/pAq/videoad.mp4".
TEST(FileUrl, BuiltAddressesReadBackAsTheirPath) {
  for (const char* path : {"/data/p%41q/videoad.mp4", "/home/p/.local/share/Revolver Duel/x",
                           "/100%/50%25/é#?.mp4", "/plain-path_1.~/x"}) {
    SCOPED_TRACE(path);
    const std::string url = engine::PathToFileUrl(path);
    EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
    EXPECT_EQ(url.find(' '), std::string::npos) << url;
    EXPECT_EQ(engine::FileUrlToPath(url), std::filesystem::path(path)) << url;
  }
  EXPECT_EQ(engine::PathToFileUrl("/data/p%41q"), "file:///data/p%2541q");
  // A relative path is made absolute first.
  EXPECT_EQ(engine::FileUrlToPath(engine::PathToFileUrl("rel/x")),
            std::filesystem::current_path() / "rel/x");
}

TEST(FileIo, WriteReplacesWholeFileAndCreatesFolders) {
  support::TempDir dir;
  auto path = dir.path() / "nested" / "deeper" / "VideoAd.mp4";
  ASSERT_EQ(engine::WriteFileReplacing(path, std::string_view("a much longer first version")), "");
  // The second text is 2 bytes against 27 before, so leftovers of the old content would show up in
  // the read below.
  ASSERT_EQ(engine::WriteFileReplacing(path, std::string_view("v2")), "");
  auto read = engine::ReadFileLimited(path, 1024);
  ASSERT_TRUE(read.ok()) << read.message;
  EXPECT_EQ(read.data, "v2");
  // Nothing but the file itself is left in its folder.
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(path.parent_path()))
    ++entries;
  EXPECT_EQ(entries, 1);

  // A folder in the way is reported, and the folder is left alone.
  auto blocked = dir.path() / "blocked";
  std::filesystem::create_directories(blocked / "inside");
  EXPECT_NE(engine::WriteFileReplacing(blocked, std::string_view("x")), "");
  EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
}

TEST(FileIo, WriteNeverFollowsALinkPlantedInTheFolder) {
  support::TempDir dir;
  namespace fs = std::filesystem;
  const fs::path folder = dir.path() / "data", outside = dir.path() / "outside";
  fs::create_directories(folder);
  fs::create_directories(outside);
  const fs::path path = folder / "state.json";
  // Links at every name a guessable scheme would use: "<file>.tmp", "<file>.tmp<N>".
  std::vector<fs::path> victims;
  // Here -1 stands for the plain ".tmp" name and 0 to 255 for the numbered ones, 257 links in all.
  for (int n = -1; n < 256; ++n) {
    const std::string suffix = n < 0 ? ".tmp" : ".tmp" + std::to_string(n);
    victims.push_back(outside / ("victim" + suffix));
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before the link to it is made.
    std::ofstream(victims.back()) << "untouched";
    fs::create_symlink(victims.back(), folder / ("state.json" + suffix));
  }
  ASSERT_EQ(engine::WriteFileReplacing(path, std::string_view("{}")), "");
  ASSERT_EQ(engine::WriteFileReplacing(path, std::string_view("{\"v\":2}")), "");
  EXPECT_EQ(engine::ReadFileLimited(path, 64).data, "{\"v\":2}");
  for (const auto& v : victims) EXPECT_EQ(engine::ReadFileLimited(v, 64).data, "untouched") << v;

  // A link at the file itself is replaced by the file, never written through.
  const fs::path linked = folder / "VideoAd.mp4";
  fs::create_symlink(victims.front(), linked);
  ASSERT_EQ(engine::WriteFileReplacing(linked, std::string_view("video")), "");
  // symlink_status looks at the link itself; status would follow it and report the target, hiding
  // a link left in place.
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(linked)));
  EXPECT_EQ(engine::ReadFileLimited(linked, 64).data, "video");
  EXPECT_EQ(engine::ReadFileLimited(victims.front(), 64).data, "untouched");
}

TEST(FileIo, ReadHonoursTheLimitAndReportsWhy) {
  support::TempDir dir;
  auto path = dir.path() / "five.txt";
  ASSERT_EQ(engine::WriteFileReplacing(path, std::string_view("12345")), "");
  EXPECT_EQ(engine::ReadFileLimited(path, 5).data, "12345");
  // With the largest possible limit, a reader that computes limit + 1 would wrap around to 0.
  EXPECT_EQ(engine::ReadFileLimited(path, SIZE_MAX).data, "12345");
  // The limit is inclusive: 5 bytes pass with a limit of 5 and fail with 4, and a refused file
  // yields no partial data.
  auto tooBig = engine::ReadFileLimited(path, 4);
  EXPECT_EQ(tooBig.error, engine::FileReadError::TooLarge);
  EXPECT_TRUE(tooBig.data.empty());
  EXPECT_EQ(engine::ReadFileLimited(dir.path() / "none", 10).error,
            engine::FileReadError::NotFound);
  EXPECT_EQ(engine::ReadFileLimited(dir.path(), 10).error, engine::FileReadError::NotAFile);
}

}  // namespace
