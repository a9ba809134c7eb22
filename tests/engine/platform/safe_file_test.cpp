// Files that a kill cannot tear and a planted link cannot redirect.
#include "engine/platform/safe_file.h"

#include <fstream>
#include <iterator>

#include "engine/platform/app_info.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

// Exercises the record file, device id and atomic copy helpers against real files in a temporary
// directory. A test plants the starting bytes with WriteAll, calls the engine function, then
// compares the complete contents through ReadAll. Both helpers use binary mode, so newlines are
// compared byte for byte, and a file that can't be opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(RecordFile, ATornLastLineIsCutOffBeforeAppending) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;  // once "{\"n\":9}\n" is appended
  };
  // The last case keeps 10,001 of 19,001 bytes: the newline that ends the last whole record lies
  // 9,000 bytes before the end, so looking at a short tail would not find it.
  const Case cases[] = {
      {"new file", "", ""},
      {"whole lines", "{\"n\":1}\n{\"n\":2}\n", "{\"n\":1}\n{\"n\":2}\n"},
      {"torn last line", "{\"n\":1}\n{\"n\":", "{\"n\":1}\n"},
      {"only a fragment", "{\"op\":\"LogEv", ""},
      {"torn past a long line", std::string(10000, 'x') + "\n" + std::string(9000, 'y'),
       std::string(10000, 'x') + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    support::TempDir dir;
    const fs::path file = dir.path() / "firebase.jsonl";
    // The empty case leaves the file absent, so the open call has to create it.
    if (!c.before.empty()) WriteAll(file, c.before);
    std::string error;
    std::FILE* out = engine::OpenRecordFileForAppend(file, error);
    ASSERT_NE(out, nullptr) << error;
    std::fputs("{\"n\":9}\n", out);
    std::fclose(out);
    EXPECT_EQ(ReadAll(file), c.after + "{\"n\":9}\n");
  }
}

TEST(RecordFile, ALinkInPlaceOfTheFileIsNotFollowed) {
  support::TempDir dir;
  WriteAll(dir.path() / "elsewhere.txt", "keep");
  fs::create_symlink(dir.path() / "elsewhere.txt", dir.path() / "appsflyer.jsonl");
  std::string error;
  EXPECT_EQ(engine::OpenRecordFileForAppend(dir.path() / "appsflyer.jsonl", error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadAll(dir.path() / "elsewhere.txt"), "keep");
}

TEST(DeviceIdFile, IsWrittenWithoutFollowingAPlantedLink) {
  support::TempDir dir;
  const fs::path outside = dir.path() / "outside.txt", data = dir.path() / "data";
  fs::create_directories(data);
  WriteAll(outside, "keep");
  // The link sits on a name inside the data directory; a write that went through it would replace
  // "keep" in the outside file.
  fs::create_symlink(outside, data / "device_id.tmp");
  const std::string id = engine::DeviceUniqueIdentifier(data);
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(ReadAll(outside), "keep");
  EXPECT_EQ(engine::DeviceUniqueIdentifier(data), id);
}

TEST(ReplaceFile, CopyWithoutOverwriteKeepsAnExistingFile) {
  support::TempDir dir;
  WriteAll(dir.path() / "a", "new");
  WriteAll(dir.path() / "b", "old");
  // An empty string means success, and an existing destination still counts as success when
  // overwriting is off.
  EXPECT_EQ(engine::CopyFileAtomically(dir.path() / "a", dir.path() / "b", false), "");
  EXPECT_EQ(ReadAll(dir.path() / "b"), "old");
  EXPECT_EQ(engine::CopyFileAtomically(dir.path() / "a", dir.path() / "c", false), "");
  EXPECT_EQ(ReadAll(dir.path() / "c"), "new");
  EXPECT_NE(engine::CopyFileAtomically(dir.path() / "none", dir.path() / "d", true), "");
  // Nothing but the files themselves is left behind.
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++entries;
  // The three are a, b and c; the failed copy must leave neither d nor a temporary file.
  EXPECT_EQ(entries, 3);
}

}  // namespace
