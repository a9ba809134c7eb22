/*
 * Writes a small folder of JSON files and loads them through AssetStore by their "$type".
 * Unreadable files must be logged and skipped without spoiling the rest, and files of another type
 * left out.
 */
#include "engine/platform/assets.h"

#include <fstream>

#include "engine/platform/log.h"
#include "support/harness.h"

using namespace engine;

TEST(AssetStoreTest, LoadsByTypeInPathOrderWithOverrides) {
  support::TempDir dir;
  auto write = [&](const std::string& name, const std::string& text) {
    std::filesystem::create_directories((dir.path() / name).parent_path());
    std::ofstream(dir.path() / name) << text;
  };
  write("b.json", R"({"$type":"Config","value":2,"keep":true})");
  write("sub/a.json", R"({"$type":"Config","value":1})");
  write("other.json", R"({"$type":"Other"})");
  write("broken.json", "{ not json");
  write("deep.json",
        R"({"$type":"Config","value":)" + std::string(50000, '[') + std::string(50000, ']') + "}");
  Logger log;
  support::LogCapture logs(log);
  AssetStore store(dir.path(), &log);
  // Overrides are merged key by key into every asset of the type: 9 replaces both the 2 and the 1,
  // while "keep" stays.
  store.SetOverrides(nlohmann::json::parse(R"({"Config":{"value":9}})"));
  auto all = store.LoadAll("Config");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]["value"], 9);
  EXPECT_EQ(all[0]["keep"], true);  // b.json sorts before sub/a.json
  EXPECT_EQ(all[1]["value"], 9);
  EXPECT_EQ(logs.lines().size(), 2u);  // the broken and the too deep file, once per load
  // An unknown type is no error; the list is just empty.
  EXPECT_TRUE(store.LoadAll("Missing").empty());
}
