// Utils: store links and openers, muting, UI-space conversions, list and dictionary helpers, and
// the file helpers' confinement to their folders.
#include "sdk/util/utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/camera.h"
#include "engine/platform/url_opener.h"
#include "engine/render/mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/base/game_settings.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using TessalySDKSlim::Utils;

// Notes every event reported; reports nothing onwards (no service is switched on).
class RecordingAnalytics : public TessalySDKSlim::AnalyticsManager {
 public:
  // Each event becomes one string, category/action/label/value/parameter count, so a test can
  // compare a whole list at once. Parameters are kept as a number only: an event without any ends
  // in "/0", as in "OpenStoreURL/com.tessaly.duel/None/0/0".
  void LogEvent(std::string_view category, std::string_view action, std::string_view label,
                std::int64_t value, std::span<const Param> params) override {
    events.push_back(std::string(category) + "/" + std::string(action) + "/" + std::string(label) +
                     "/" + std::to_string(value) + "/" + std::to_string(params.size()));
  }
  std::vector<std::string> events;
};

class UtilsTest : public support::TestWorld {
 protected:
  // The manager is built on the first call and handed back on later ones. A test that does not
  // call this has no manager in its world, which is what the test without an analytics manager
  // relies on.
  RecordingAnalytics& Analytics() {
    if (!analytics_) {
      world->BuildBatch([&] {
        auto& a = world->CreateObject("Analytics").AddComponent<RecordingAnalytics>();
        a.AnalyticsServices = TessalySDKSlim::eAnalyticsServices::None;
        analytics_ = &a;
      });
    }
    return *analytics_;
  }
  // Not owned: the component belongs to the world's "Analytics" object. Null until Analytics() has
  // run.
  RecordingAnalytics* analytics_ = nullptr;
};

TEST_F(UtilsTest, StoreLinkIsTheMarketLinkOfTheGooglePlayIdWhateverTheAppStoreId) {
  struct Case {
    std::string googlePlay, appStore, link;
    bool error;
  };
  const Case cases[] = {
      {"com.tessaly.duel", "", "market://details?id=com.tessaly.duel", false},
      {"com.tessaly.duel", "123456", "market://details?id=com.tessaly.duel", false},
      {"", "123456", "", true},
      {"", "", "", true},
  };
  for (const Case& c : cases) {
    // Without this the last row would pass on the error line left by the row before it.
    logs->Clear();
    EXPECT_EQ(Utils::GetUrlStore(c.googlePlay, c.appStore), c.link) << c.googlePlay;
    // Compared with the flag rather than just expected, so the error must also be absent when the
    // Google Play id is given.
    EXPECT_EQ(logs->Contains("Utils-GetUrlStore GooglePlayId is Empty"), c.error);
  }
}

TEST_F(UtilsTest, StoreOpenersOpenTheLinkLogItAndReportTheirCategory) {
  // Called before the openers, since they report to a manager that already exists and do not make
  // one.
  RecordingAnalytics& analytics = Analytics();
  Utils::OpenUrlStore("com.tessaly.duel", "42");
  Utils::OpenCrossPromoUrlStore("com.tessaly.coinrush", "43");
  EXPECT_EQ(world->urls().opened(),
            (std::vector<std::string>{"market://details?id=com.tessaly.duel",
                                      "market://details?id=com.tessaly.coinrush"}));
  EXPECT_TRUE(logs->Contains("OpenStore: market://details?id=com.tessaly.duel"));
  EXPECT_TRUE(logs->Contains("OpenStore: market://details?id=com.tessaly.coinrush"));
  EXPECT_EQ(analytics.events,
            (std::vector<std::string>{"OpenStoreURL/com.tessaly.duel/None/0/0",
                                      "OpenCrossPromoUrlStore/com.tessaly.coinrush/None/0/0"}));
}

// Each opener checks the id itself and names itself in the error. Neither a link nor an event may
// follow, even though an App Store id is given.
TEST_F(UtilsTest, StoreOpenersRefuseAnEmptyIdWithTheirOwnError) {
  RecordingAnalytics& analytics = Analytics();
  Utils::OpenUrlStore("", "42");
  Utils::OpenCrossPromoUrlStore("", "43");
  EXPECT_TRUE(world->urls().opened().empty());
  EXPECT_TRUE(analytics.events.empty());
  EXPECT_TRUE(logs->Contains("Utils-OpenUrlStore GooglePlayId is Empty"));
  EXPECT_TRUE(logs->Contains("Utils-OpenCrossPromoUrlStore GooglePlayId is Empty"));
}

TEST_F(UtilsTest, StoreOpenerWithoutAnalyticsManagerStillOpensAndCreatesNoManager) {
  Utils::OpenUrlStore("com.tessaly.duel", "");
  EXPECT_EQ(world->urls().opened().size(), 1u);
  EXPECT_EQ(world->FindFirstOfType<TessalySDKSlim::AnalyticsManager>(), nullptr);
}

class MuteTest : public support::TestWorld {
 protected:
  // playOnAwake is off, so whether a source plays depends on the flag alone. The loop keeps a
  // started clip from running out before the mute or during a Step.
  engine::AudioSource& Source(const std::string& name, bool playing) {
    auto& s = world->CreateObject(name).AddComponent<engine::AudioSource>();
    s.playOnAwake = false;
    s.loop = true;
    s.clip = engine::synth::Gunshot();
    if (playing) s.Play();
    return s;
  }
  const std::string kNoneFound =
      "Utils-UnMuteAllAudioSources: was called but found 0 AudioSources, please check if this "
      "behavior is correct.";
};

// Three kinds of source meet the mute: playing, idle, and playing but already muted. Only the
// first is recorded, hence a record of one, and that record is what the unmute works from.
TEST_F(MuteTest, MutesOnlyWhatPlaysAndUnmutesOnlyThat) {
  auto& playing = Source("Music", true);
  auto& silent = Source("Idle", false);
  auto& mutedElsewhere = Source("MutedSfx", true);
  mutedElsewhere.mute = true;
  Utils::MuteAllAudioSources();
  EXPECT_TRUE(playing.mute);
  EXPECT_FALSE(silent.mute);
  // The record is optional: no value means no mute is pending, while an empty list means a mute
  // found nothing. It must have a value before the next line reads its size.
  ASSERT_TRUE(Utils::m_AudioSources().has_value());
  EXPECT_EQ(Utils::m_AudioSources()->size(), 1u);

  auto& later = Source("Later", true);  // started after the mute: left alone
  Utils::UnMuteAllAudioSources();
  EXPECT_FALSE(playing.mute);
  EXPECT_TRUE(mutedElsewhere.mute);  // muted by other means stays muted
  EXPECT_FALSE(later.mute);
}

// Walks through the record's states in order: absent (the unmute is silent), present but empty
// (one warning), and holding a source that has since been destroyed (skipped without a warning).
TEST_F(MuteTest, UnmuteSkipsDestroyedSourcesAndWarnsOnlyAfterAnEmptyMute) {
  Utils::UnMuteAllAudioSources();  // never muted: nothing at all
  EXPECT_TRUE(logs->lines().empty());

  Utils::MuteAllAudioSources();  // nothing plays
  Utils::UnMuteAllAudioSources();
  EXPECT_EQ(logs->Count(kNoneFound), 1);

  auto& a = Source("A", true);
  auto& b = Source("B", true);
  Utils::MuteAllAudioSources();
  world->Destroy(b.sceneObject());
  Step();
  // Drops the warning logged by the empty mute above, so the count of zero below speaks for the
  // last unmute alone.
  logs->Clear();
  Utils::UnMuteAllAudioSources();
  EXPECT_FALSE(a.mute);
  EXPECT_EQ(logs->Count(kNoneFound), 0);
}

// At the second mute `a` is already muted, so that call by itself would find only `b`. The record
// has to grow from one entry to two; if it were replaced, `a` would stay muted for good.
TEST_F(MuteTest, EverySourceMutedByRepeatedMutesIsUnmuted) {
  auto& a = Source("A", true);
  Utils::MuteAllAudioSources();
  auto& b = Source("B", true);  // starts between the two mutes
  Utils::MuteAllAudioSources();
  EXPECT_TRUE(a.mute);
  EXPECT_TRUE(b.mute);
  EXPECT_EQ(Utils::m_AudioSources()->size(), 2u);
  Utils::UnMuteAllAudioSources();
  EXPECT_FALSE(a.mute);
  EXPECT_FALSE(b.mute);
  EXPECT_EQ(logs->Count(kNoneFound), 0);

  // After the unmute a source muted by other means is not taken over by the next mute.
  a.mute = true;
  Utils::MuteAllAudioSources();
  // Only `b` is playing unmuted here. A size of one also shows that the previous unmute dropped
  // its record: a leftover entry for `a` would make it two, and the unmute below would wrongly
  // release `a`.
  EXPECT_EQ(Utils::m_AudioSources()->size(), 1u);
  Utils::UnMuteAllAudioSources();
  EXPECT_TRUE(a.mute);
  EXPECT_FALSE(b.mute);
}

TEST_F(UtilsTest, ScreenAndWorldPointsLandWhereTheCanvasDrawsThem) {
  engine::SceneObject& canvasObject = world->CreateObject("Canvas");
  canvasObject.AddComponent<engine::RectTransform>();
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  // A screen-space canvas draws its elements at their screen pixels.
  engine::Vec3 ui = Utils::ScreenToUISpace(canvas, {100, 200, 0});
  EXPECT_NEAR(ui.x, 100, 1e-3);
  EXPECT_NEAR(ui.y, 200, 1e-3);

  // With no main camera the result is a zero vector plus a log line, so a caller cannot tell it
  // from a real point at the origin by the value alone.
  EXPECT_EQ(Utils::WorldToUISpace(canvas, {0, 0, 5}), engine::Vec3{});
  EXPECT_TRUE(logs->Contains("Utils-WorldToUISpace: no main camera"));

  auto& camera = world->CreateObject("Camera").AddComponent<engine::Camera>();
  // The camera is found by this tag; the component alone does not make it the main one.
  camera.sceneObject().tag = "MainCamera";
  const engine::Vec3 world_point{0, 0, 10};  // straight ahead: the middle of the screen
  ui = Utils::WorldToUISpace(canvas, world_point);
  // The cast comes before the division so that an odd size keeps its half: a width of 1125 gives
  // 562.5, not 562.
  EXPECT_NEAR(ui.x, static_cast<float>(world->screen().width) / 2, 1e-2);
  EXPECT_NEAR(ui.y, static_cast<float>(world->screen().height) / 2, 1e-2);
}

TEST_F(UtilsTest, SmallHelpers) {
  auto mesh = engine::Mesh::Box();
  Utils::SetVertexColor(engine::Color::Red(), *mesh);
  // Checked first because the loop below would pass without testing anything if the colour list
  // were empty.
  ASSERT_EQ(mesh->colors().size(), static_cast<std::size_t>(mesh->vertexCount()));
  for (const auto& c : mesh->colors()) EXPECT_EQ(c, engine::Color::Red());

  EXPECT_EQ(Utils::GetEnumLength<TessalySDKSlim::ePopupMode>(), 2);
  EXPECT_EQ(Utils::GetFuncName("RefrectPropertiesSafe"), "RefrectPropertiesSafe");
  bool flag = false;
  Utils::ToggleBool(flag);
  EXPECT_TRUE(flag);

  engine::SceneObject& a = world->CreateObject("a");
  engine::SceneObject& b = world->CreateObject("b");
  engine::SceneObject& gone = world->CreateObject("gone");
  // Holds both ways an entry can be dead: one null from the start, and `gone`, destroyed while the
  // list still refers to it.
  std::vector<engine::Ref<engine::SceneObject>> list{&a, nullptr, &b, &gone};
  world->Destroy(gone);
  // No Step runs after the destruction, so the reference must already count as null here. The
  // survivors keep their order.
  Utils::ClearNullInList(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].get(), &a);
  EXPECT_EQ(list[1].get(), &b);

  std::map<std::string, engine::Ref<engine::SceneObject>> dictionary{
      {"a", &a}, {"none", nullptr}, {"b", &b}};
  Utils::ClearNullInDic(dictionary);
  EXPECT_EQ(dictionary.size(), 2u);
  EXPECT_EQ(dictionary.count("none"), 0u);
  std::map<int, int>* missing = nullptr;
  Utils::ClearNullInDic(missing);  // a missing dictionary is fine

  std::unique_ptr<std::map<int, std::string>> sorted;
  // A null pointer receives a new, empty map; the second call below finds a map with one entry and
  // empties it.
  Utils::InitAndClearDic(sorted);
  ASSERT_TRUE(sorted);
  (*sorted)[1] = "x";
  Utils::InitAndClearDic(sorted);
  EXPECT_TRUE(sorted->empty());

  // Quitting only raises a request on the world, so the test process carries on and can look at
  // it.
  Utils::QuitApplication();
  EXPECT_TRUE(world->quitRequested());
}

// ---- file helpers ----

void WriteText(const fs::path& p, const std::string& text) {
  // Parents are made first because a stream does not create folders. The stream is a temporary,
  // closed at the end of its statement, so the text is in the file when this returns.
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}
std::string ReadText(const fs::path& p) {
  // A missing file reads as an empty string, so comparing with a non-empty text also proves that
  // the file exists.
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A world whose data folder is a temporary one, with a folder beside it that must never be
// touched.
class FileHelpersTest : public ::testing::Test {
 protected:
  // Lays out the whole tree before the world is created on it. The folder "dataX" shares its first
  // letters with "data", to catch a check that compares paths as plain text, and the two links
  // inside "data" lead to the outside folder and to its file.
  FileHelpersTest() {
    data = dir.path() / "data";
    outside = dir.path() / "outside";
    WriteText(data / "keep.txt", "keep");
    WriteText(data / "sub" / "a.txt", "a");
    WriteText(outside / "secret.txt", "secret");
    WriteText(dir.path() / "dataX" / "secret.txt", "sibling");
    fs::create_directory_symlink(outside, data / "link");
    fs::create_symlink(outside / "secret.txt", data / "linkfile");
    engine::WorldOptions o;
    o.persistentDataPath = dir.path() / "persistent";
    o.dataPath = data;
    world = std::make_unique<engine::World>(o);
    logs = std::make_unique<support::LogCapture>(world->log());
  }
  ~FileHelpersTest() override {
    // The capture was built on the world's log, so it goes before the world does.
    logs.reset();
    world.reset();
  }
  // Tells a refusal from a path that is merely absent. Both return false, but a refusal also logs
  // an error beginning with "Exception: ". The log is cleared first, so the last line can only
  // come from this call.
  bool Refused(const std::string& path) {
    logs->Clear();
    bool removed = Utils::RemoveFileOrDirectoryRelativePath(path);
    bool errorLine = !logs->lines().empty() &&
                     logs->lines().back().level == engine::LogLevel::Error &&
                     logs->lines().back().text.rfind("Exception: ", 0) == 0;
    return !removed && errorLine;
  }

  // Declared first because the constructor builds the other paths from it, and because members are
  // destroyed in reverse order, which keeps the folder until the rest is gone.
  support::TempDir dir;
  fs::path data, outside;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<support::LogCapture> logs;
};

TEST_F(FileHelpersTest, RemovesFilesAndFoldersInsideTheDataFolder) {
  EXPECT_TRUE(Utils::RemoveFileOrDirectoryRelativePath("/keep.txt"));
  EXPECT_FALSE(fs::exists(data / "keep.txt"));
  // The given text is appended to the data folder as it stands, so the leading slash serves as the
  // separator and does not mean the file system's root.
  EXPECT_TRUE(logs->Contains("Deleted " + (data.string() + "/keep.txt")));
  EXPECT_TRUE(Utils::RemoveFileOrDirectoryRelativePath("/sub"));
  EXPECT_FALSE(fs::exists(data / "sub"));

  // Absent inside the data folder: false and no line, even when the same path exists at the
  // file system's root or names an existing file outside.
  for (const std::string& absent :
       {std::string("/nothing/here.txt"), std::string("/etc"), (outside / "secret.txt").string()}) {
    logs->Clear();
    EXPECT_FALSE(Utils::RemoveFileOrDirectoryRelativePath(absent)) << absent;
    EXPECT_TRUE(logs->lines().empty()) << absent;
  }
  EXPECT_EQ(ReadText(outside / "secret.txt"), "secret");

  // Removing a link removes the link, never what it points to.
  EXPECT_TRUE(Utils::RemoveFileOrDirectoryRelativePath("/linkfile"));
  // symlink_status looks at the link itself. fs::exists would follow it and answer for the target
  // instead.
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(data / "linkfile")));
  EXPECT_EQ(ReadText(outside / "secret.txt"), "secret");
}

TEST_F(FileHelpersTest, RefusesEveryPathThatLeavesTheDataFolder) {
  // Each text is joined straight onto the data folder: "X/secret.txt" becomes
  // ".../dataX/secret.txt", and "/sub/../../outside" climbs two levels from "sub" and ends beside
  // "data".
  const std::string cases[] = {
      "/../outside/secret.txt",  // parent steps
      "/sub/../../outside",      // parent steps after a real folder
      "/sub/..",                 // the data folder itself, by a detour
      "X/secret.txt",            // no separator: the sibling folder "dataX"
      "/link/secret.txt",        // through a link that leads out
      "",                        // the data folder itself
      "/",                       // the data folder itself
  };
  for (const std::string& path : cases) EXPECT_TRUE(Refused(path)) << "'" << path << "'";
  EXPECT_EQ(ReadText(outside / "secret.txt"), "secret");
  EXPECT_EQ(ReadText(dir.path() / "dataX" / "secret.txt"), "sibling");
  // Had one of the last cases been accepted, the whole data folder would be gone, this file with
  // it.
  EXPECT_TRUE(fs::exists(data / "keep.txt"));

  // The link to the outside folder may go; the folder it points to stays whole.
  EXPECT_TRUE(Utils::RemoveFileOrDirectoryRelativePath("/link"));
  EXPECT_TRUE(fs::exists(outside / "secret.txt"));
}

TEST_F(FileHelpersTest, CopyFolderCopiesTheTreeAndFollowsNoLinkOut) {
  const fs::path source = data;
  const fs::path dest = dir.path() / "copy";
  // False here does not mean that nothing was done: the refused links spoil the result, but the
  // ordinary files and folders are still copied.
  EXPECT_FALSE(Utils::CopyFolder(source.string(), dest.string(), false, false));  // links refused
  EXPECT_EQ(ReadText(dest / "keep.txt"), "keep");
  EXPECT_EQ(ReadText(dest / "sub" / "a.txt"), "a");
  EXPECT_FALSE(fs::exists(dest / "link"));
  EXPECT_FALSE(fs::exists(dest / "linkfile"));
  EXPECT_TRUE(logs->Contains("Creating Directory... " + dest.string()));
  EXPECT_TRUE(logs->Contains("Copying... " + (dest / "keep.txt").string()));

  // Without overwrite an existing file stays; with it, it is replaced.
  WriteText(source / "keep.txt", "new");
  // The result is not checked in these two calls, as the source still holds the links that made
  // the first one return false.
  Utils::CopyFolder(source.string(), dest.string(), false, false);
  EXPECT_EQ(ReadText(dest / "keep.txt"), "keep");
  Utils::CopyFolder(source.string(), dest.string(), false, true);
  EXPECT_EQ(ReadText(dest / "keep.txt"), "new");
}

TEST_F(FileHelpersTest, CopyFolderRefusesADestinationInsideTheSource) {
  const fs::path tree = dir.path() / "tree";
  WriteText(tree / "a.txt", "a");
  WriteText(tree / "b" / "c.txt", "c");
  // In turn: an existing subfolder, one not yet made, the source itself, and a detour that
  // resolves to "tree/x". The last one needs the path normalised before it is compared.
  const std::string cases[] = {(tree / "b").string(), (tree / "new").string(), tree.string(),
                               (tree / "b" / ".." / "x").string()};
  for (const std::string& dest : cases) {
    SCOPED_TRACE(dest);
    logs->Clear();
    EXPECT_FALSE(Utils::CopyFolder(tree.string(), dest, false, true));
    // Exactly one line means the refusal comes before any "Creating Directory..." or "Copying..."
    // line, so before the copy starts.
    ASSERT_EQ(logs->lines().size(), 1u);
    EXPECT_EQ(logs->lines()[0].level, engine::LogLevel::Error);
  }
  // Nothing was written: the tree is as it was.
  std::vector<std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(tree))
    entries.push_back(e.path().lexically_relative(tree).generic_string());
  // Directory iteration has no fixed order, so the entries are sorted before they are compared.
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"a.txt", "b", "b/c.txt"}));
  // A sibling whose name begins like the source is not inside it.
  EXPECT_TRUE(Utils::CopyFolder(tree.string(), (dir.path() / "tree2").string(), false, false));
  EXPECT_EQ(ReadText(dir.path() / "tree2" / "b" / "c.txt"), "c");
}

TEST_F(FileHelpersTest, CopyNeverWritesThroughALinkInTheDestination) {
  const fs::path source = dir.path() / "src";
  const fs::path dest = dir.path() / "dst";
  WriteText(source / "secret.txt", "overwritten?");
  WriteText(source / "inner" / "x.txt", "x");
  fs::create_directories(dest);
  // The links take the very names the source is about to write, one for a file and one for a
  // folder. Followed, they would change outside/secret.txt and create outside/x.txt, even though
  // overwriting is allowed.
  fs::create_symlink(outside / "secret.txt", dest / "secret.txt");
  fs::create_directory_symlink(outside, dest / "inner");
  EXPECT_FALSE(Utils::CopyFolder(source.string(), dest.string(), false, true));
  EXPECT_FALSE(
      Utils::CopyFile((source / "secret.txt").string(), (dest / "secret.txt").string(), true));
  EXPECT_EQ(ReadText(outside / "secret.txt"), "secret");
  EXPECT_FALSE(fs::exists(outside / "x.txt"));

  // A hard link in the destination to a file outside: the copy replaces the entry, so the
  // file outside keeps its text.
  fs::remove(dest / "secret.txt");
  // fs::remove deletes the link and leaves the folder it points to.
  fs::remove(dest / "inner");
  // Both names now share one file, so writing into the destination in place would change the
  // outside text too, and no link check would notice.
  fs::create_hard_link(outside / "secret.txt", dest / "secret.txt");
  EXPECT_TRUE(Utils::CopyFolder(source.string(), dest.string(), false, true));
  EXPECT_EQ(ReadText(dest / "secret.txt"), "overwritten?");
  EXPECT_EQ(ReadText(outside / "secret.txt"), "secret");
  // The count falls from two to one because the destination name now belongs to a new file.
  EXPECT_EQ(fs::hard_link_count(outside / "secret.txt"), 1u);
}

TEST_F(FileHelpersTest, CopyFileCopiesOnlyAnExistingSourceInsideItsFolder) {
  const fs::path dest = dir.path() / "one.txt";
  // A missing source counts as success with nothing written, so true means that nothing failed,
  // not that a file was copied.
  EXPECT_TRUE(Utils::CopyFile((data / "missing.txt").string(), dest.string(), false));
  EXPECT_FALSE(fs::exists(dest));
  EXPECT_TRUE(Utils::CopyFile((data / "keep.txt").string(), dest.string(), false));
  EXPECT_EQ(ReadText(dest), "keep");
  WriteText(data / "keep.txt", "changed");
  // Likewise true, although the existing destination is kept and the changed text is not copied.
  EXPECT_TRUE(Utils::CopyFile((data / "keep.txt").string(), dest.string(), false));
  EXPECT_EQ(ReadText(dest), "keep");
  EXPECT_TRUE(Utils::CopyFile((data / "keep.txt").string(), dest.string(), true));
  EXPECT_EQ(ReadText(dest), "changed");
  // A source that is a link out of its folder is not followed.
  EXPECT_FALSE(
      Utils::CopyFile((data / "linkfile").string(), (dir.path() / "leak.txt").string(), false));
  // Shows that the refusal left no partial or empty destination behind.
  EXPECT_FALSE(fs::exists(dir.path() / "leak.txt"));
}

}  // namespace
