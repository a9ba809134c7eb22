// Promotion videos: decoding the shipped clips, the moving picture on a UI image, the download
// of a Base64 video (and what a failed or oversized one leaves behind), the compiled-in video
// and its chunk tool.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/media/base64.h"
#include "engine/media/file_io.h"
#include "engine/media/video_decoder.h"
#include "local_http_server.h"
#include "engine/platform/url_opener.h"
#include "monetisation_fixture.h"
#include "sdk/monetisation/ad_configuration.h"
#include "sdk/monetisation/cross_promo_vid.h"
#include "sdk/monetisation/promo_video_surface.h"
#include "sdk/monetisation/video_ad_player.h"
#include "sdk/monetisation/video_ad_player_chunks.h"

namespace monetisation_test {
namespace {

namespace fs = std::filesystem;

// The source tree: ctest names it; a test started by hand finds it from this file's path,
// which is relative when the compiler ran behind ccache with a base folder.
fs::path SourceRoot() {
  // An empty variable counts as unset.
  if (const char* dir = std::getenv("DUEL_SOURCE_DIR"); dir && *dir) return dir;
  // Four steps up: monetisation, sdk, tests, then the root. A relative path that begins with
  // "tests/" ends up empty here, so it resolves against the working directory.
  return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

// The shipped promotion folder of this source tree.
fs::path Promo() {
  return SourceRoot() / "game" / "assets" / "promo";
}

// A game's own promotion video as Base64 text, as a game compiles it in (the duel's clip).
std::string GameClipBase64() {
  // A missing file gives an empty string and no error, so a caller that depends on the text has to
  // check for that itself.
  std::ifstream in(Promo() / "revolver_duel.b64", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Walks one decoder through the ways its clock can move: to the start, forwards, within one frame,
// backwards and past the end. The three buffers are kept apart so that pictures from different
// times can be compared byte for byte.
TEST(VideoDecoderTest, DecodesMovingPicturesOfTheShippedClips) {
  for (const char* name : {"tap_tap_tower.mp4", "coin_rush.mp4", "revolver_duel.mp4"}) {
    std::string error;
    auto decoder = engine::VideoDecoder::Open(Promo() / name, error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->width(), 256);
    EXPECT_EQ(decoder->height(), 144);
    EXPECT_NEAR(decoder->frameRate(), 15, 1e-6);
    EXPECT_NEAR(decoder->duration(), 3, 0.1);
    std::vector<std::uint8_t> first, later, back;
    ASSERT_TRUE(decoder->DecodeAt(0, first));
    // Four bytes per pixel (RGBA) with no row padding: 147456 bytes.
    ASSERT_EQ(first.size(), 256u * 144u * 4u);
    ASSERT_TRUE(decoder->DecodeAt(1.6, later));  // frame 24 starts at 1.6 s
    EXPECT_NEAR(decoder->pictureTime(), 1.6, 1e-6);
    // At 15 frames per second frame 24 lasts from 1.6 s to about 1.667 s, so 1.65 s must give
    // identical bytes.
    ASSERT_TRUE(decoder->DecodeAt(1.65, back));  // still frame 24
    EXPECT_EQ(back, later);
    EXPECT_NE(first, later) << name << ": the picture must move";
    ASSERT_TRUE(decoder->DecodeAt(0, back));  // backwards: seeks and gives the same picture
    EXPECT_EQ(back, first);
    EXPECT_TRUE(decoder->DecodeAt(10, later));  // past the end: the last picture stays
  }
}

TEST(VideoDecoderTest, PlayingForwardsDecodesEachFrameOnceAndShowsTheBackground) {
  std::string error;
  auto decoder = engine::VideoDecoder::Open(Promo() / "coin_rush.mp4", error);
  ASSERT_TRUE(decoder) << error;
  std::vector<std::uint8_t> rgba;
  for (int frame = 0; frame < 45; ++frame) ASSERT_TRUE(decoder->DecodeAt(frame / 15.0, rgba));
  // Three seconds at 15 frames per second are 45 pictures, asked for in order. A higher count
  // would mean that going forwards decodes some frames again, for example through a needless seek.
  EXPECT_EQ(decoder->framesDecoded(), 45);
  // The bottom-left corner is the clip's green background (0x2e7d32), give or take the codec.
  const std::size_t corner = (143u * 256u + 2u) * 4u;
  // The index picks row 143, the last one, and column 2, so this also checks that rows are stored
  // from the top down. The tolerance of 12 per channel absorbs the loss from compression and
  // colour conversion; alpha is compared exactly.
  EXPECT_NEAR(rgba[corner + 0], 0x2e, 12);
  EXPECT_NEAR(rgba[corner + 1], 0x7d, 12);
  EXPECT_NEAR(rgba[corner + 2], 0x32, 12);
  EXPECT_EQ(rgba[corner + 3], 255);
}

TEST(VideoDecoderTest, RefusesWhatIsNoVideo) {
  std::string error;
  EXPECT_FALSE(engine::VideoDecoder::Open(Promo() / "missing.mp4", error));
  EXPECT_NE(error.find("file not found"), std::string::npos);
  // This file exists but holds JSON, so the refusal has to come from its content. The wording is
  // left open here; it just must not be empty.
  EXPECT_FALSE(engine::VideoDecoder::Open(Promo() / "coin_rush.json", error));
  EXPECT_FALSE(error.empty());
}

TEST(AdConfigurationTest, TheShippedGamesHaveTheirOwnClips) {
  engine::Logger log;
  auto ads = TessalySDKSlim::LoadAdConfigurations(Promo(), log);
  // The folder also holds revolver_duel.mp4, which is not among the promoted games: the count
  // follows the configurations, not the clips. The index checks below also fix the order,
  // coin_rush first.
  ASSERT_EQ(ads.size(), 2u);
  EXPECT_EQ(ads[0]->name, "coin_rush");
  EXPECT_EQ(ads[0]->AndroidAppID, "com.tessaly.coinrush");
  EXPECT_EQ(ads[1]->AndroidAppID, "com.tessaly.taptaptower");
  EXPECT_NE(ads[0]->PromoClip->file, ads[1]->PromoClip->file);
  EXPECT_NEAR(ads[0]->PromoClip->length, 3, 0.1);
}

// The clip path climbs one level above the folder that holds the configuration. The loader has to
// answer with null instead of a configuration that lacks its clip.
TEST(AdConfigurationTest, AClipOutsideTheAssetsFolderIsRefused) {
  support::TempDir dir;
  std::ofstream(dir.path() / "bad.json")
      << R"({"$type": "AdConfiguration", "AndroidAppID": "x", "PromoClip": "../coin_rush.mp4"})";
  engine::Logger log;
  EXPECT_EQ(TessalySDKSlim::LoadAdConfiguration(dir.path() / "bad.json", log), nullptr);
}

// Adds to the scene fixture what tests with real files and real transfers need: waiting in real
// time, and looking into the log and the data folder.
class PromoVideoTest : public SceneTest {
 protected:
  fs::path Persistent() { return world->app().persistentDataPath; }
  /// Steps frames until `done` holds, for at most a few seconds of real time (the download runs
  /// on a transfer thread).
  template <class F>
  bool StepUntil(F done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Two clocks are at work: Step moves the world's time, while the transfer needs real time. The
    // short sleep gives the other threads room to run between frames, and the steady clock keeps
    // the 10 second limit independent of changes to the system time.
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Matches the beginning of a line, so a test can name the fixed part of a message and leave out
  // details that vary.
  bool LogHas(const std::string& start) {
    for (const auto& l : logs->texts())
      if (l.rfind(start, 0) == 0) return true;
    return false;
  }
  /// Only the expected files are in the data folder: no temporary file was left behind.
  std::vector<std::string> FilesLike(const std::string& part) {
    // The order of the names is whatever the file system gives. The iterator throws if the folder
    // does not exist; the tests that use this helper call ExistingFile first, which creates it.
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(Persistent()))
      if (e.path().filename().string().find(part) != std::string::npos)
        out.push_back(e.path().filename().string());
    return out;
  }
};

TEST_F(PromoVideoTest, TheWindowsVideoShowsMovingPictures) {
  Build();
  Step();
  Launch();  // a second launch shows the window at once
  auto* surface = Named("PromoVideo").GetComponent<TessalySDKSlim::PromoVideoSurface>();
  ASSERT_NE(surface, nullptr);
  // No frames are drawn in these tests, and without drawing the surface decodes nothing, so
  // decoding has to be forced.
  surface->alwaysDecode = true;
  Step(3);
  ASSERT_GE(surface->shownFrame(), 0);
  // A copy, not a reference: the surface's own pixels change as the video goes on, and the
  // comparison below needs the old ones.
  const std::vector<std::uint8_t> early = surface->pixels();
  const std::int64_t earlyFrame = surface->shownFrame();
  Advance(1.0);
  EXPECT_GT(surface->shownFrame(), earlyFrame);
  EXPECT_NE(surface->pixels(), early);
  EXPECT_EQ(Named("PromoVideo").GetComponent<engine::Image>()->texture(), surface->textureName());

  // Closed and shown again: the pictures start over with the player and move on.
  scene.crossPromo->closeWindow();
  Step();
  scene.crossPromo->show();
  Step(3);
  const std::int64_t again = surface->shownFrame();
  // More than a second has been played before the close, which at 15 frames per second is past
  // frame 15. A number from 0 to 5 therefore shows a restart and not a continuation.
  EXPECT_GE(again, 0);
  EXPECT_LE(again, 5);
  Advance(0.5);
  EXPECT_GT(surface->shownFrame(), again);
}

TEST_F(PromoVideoTest, AClipThatStopsDecodingIsSaidOnceAndShowsNoPicture) {
  // A promoted game whose clip is damaged part of the way in: its MP4 boxes read and its first
  // pictures decode (the first 2300 bytes of media data hold frames 0 to 10), the rest of its
  // media data is garbage.
  const fs::path promo = dir.path() / "promo";
  fs::create_directories(promo);
  fs::copy_file(Promo() / "slogans.json", promo / "slogans.json");
  std::string clip = ReadAll(Promo() / "coin_rush.mp4");
  const std::size_t mdat = clip.find("mdat");
  ASSERT_NE(mdat, std::string::npos);
  // find gives the position of the four-letter box type, so 4 skips to the media data and 2300
  // keeps its intact beginning. Overwriting instead of cutting keeps the file length, so the box
  // sizes still fit.
  std::fill(clip.begin() + static_cast<std::ptrdiff_t>(mdat + 4 + 2300), clip.end(), '\x07');
  std::ofstream(promo / "broken.mp4", std::ios::binary) << clip;
  std::ofstream(promo / "broken.json")
      << R"({"$type": "AdConfiguration", "AndroidAppID": "com.x", "PromoClip": "broken.mp4"})";
  // The same options go to both Build and Launch, because a launch builds the scene anew and would
  // otherwise use the default promotion folder.
  monetisation::MonetisationOptions options;
  options.promoFolder = promo;
  Build(true, options);
  Step();
  Launch(true, options);
  engine::SceneObject& video = Named("PromoVideo");
  auto* surface = video.GetComponent<TessalySDKSlim::PromoVideoSurface>();
  auto* image = video.GetComponent<engine::Image>();
  // Taken before the first picture is shown, as the colour the image has to return to after the
  // failure.
  const engine::Color idle = image->color();
  surface->alwaysDecode = true;
  // 0.3 s is about frame 4, inside the intact frames 0 to 10. The further 1.5 s below lead to
  // about frame 27, well into the garbage.
  Advance(0.3);
  ASSERT_GE(surface->shownFrame(), 0);
  EXPECT_EQ(image->texture(), surface->textureName());
  Advance(1.5);
  const std::string line = "PromoVideoSurface 'PromoVideo': ";
  int said = 0;
  // Counts lines by their beginning, whatever the decoder's own error text is. Many frames pass
  // after the failure, so a message repeated per frame would raise the count above 1.
  for (const auto& t : logs->texts()) said += t.rfind(line, 0) == 0 ? 1 : 0;
  EXPECT_EQ(said, 1);
  // The window stays; its video shows the image's own colour instead of a stale picture.
  EXPECT_TRUE(Named("CrossPromoVid").activeInHierarchy());
  EXPECT_EQ(image->texture(), "");
  EXPECT_EQ(image->color(), idle);
  // -1 stands for no picture, both as frame number and as time.
  EXPECT_EQ(surface->shownFrame(), -1);
  EXPECT_EQ(surface->pictureTime(), -1);
}

// The counterpart of the tests that set alwaysDecode: the window is open on this second launch and
// a second passes, yet the frame number stays at -1.
TEST_F(PromoVideoTest, WithoutFramesBeingDrawnNothingIsDecoded) {
  Build();
  Step();
  Launch();
  Advance(1.0);
  auto* surface = Named("PromoVideo").GetComponent<TessalySDKSlim::PromoVideoSurface>();
  EXPECT_EQ(surface->shownFrame(), -1);
}

// Runs VideoAdPlayer against a local server. The tests that call ExistingFile start with an older
// video in place, so they can tell a replaced file from one left alone; the others check that no
// file appears at all.
class DownloadTest : public PromoVideoTest {
 protected:
  void SetUp() override {
    video = ReadAll(Promo() / "revolver_duel.mp4");
    // Encoded from the same bytes that are kept in video, so the written file can be compared with
    // the source directly.
    base64 = engine::Base64Encode(std::string_view(video));
    // Leaves out the monetisation content; each test adds the one player it needs.
    Build(false);
  }
  TessalySDKSlim::VideoAdPlayer& Player(const std::string& url) {
    TessalySDKSlim::VideoAdPlayer* ad = nullptr;
    world->BuildBatch([&] {
      engine::SceneObject& o = world->CreateObject("VideoAdPlayer");
      auto& player = o.AddComponent<engine::VideoPlayer>();
      // With automatic play off, a playing player shows that the ad component started it.
      player.playOnAwake = false;
      ad = &o.AddComponent<TessalySDKSlim::VideoAdPlayer>();
      ad->Player = &player;
      ad->VideoAdUrlBase64 = url;
      // Starts hidden, so that finding it active later proves the component switched it on when
      // the video was ready.
      world->CreateObject("Picture", &o.node()).SetActive(false);
    });
    return *ad;
  }
  void ExistingFile() {
    fs::create_directories(Persistent());
    // A recognisable text instead of a real video: the failure tests compare against it to see
    // that the old file was not touched.
    std::ofstream(Persistent() / "VideoAd.mp4", std::ios::binary) << "previous video";
  }
  std::string video, base64;
};

TEST_F(DownloadTest, DownloadsDecodesWritesAndPlays) {
  testhttp::LocalHttpServer server({{"/ad.txt", {200, base64}}});
  ExistingFile();  // replaced by the download
  auto& ad = Player(server.Url("/ad.txt"));
  // Playing is the last step of the chain, so once it holds, the download, the decoding and the
  // file can be checked without further waiting.
  ASSERT_TRUE(StepUntil([&] { return ad.Player->isPlaying(); }));
  EXPECT_EQ(ReadAll(Persistent() / "VideoAd.mp4"), video);
  EXPECT_EQ(ad.Player->url(), engine::PathToFileUrl(Persistent() / "VideoAd.mp4"));
  EXPECT_TRUE(ad.node().GetChild(0)->sceneObject().activeSelf());
  EXPECT_EQ(FilesLike(".tmp"), std::vector<std::string>{});
}

TEST_F(DownloadTest, AFailedDownloadWritesNothing) {
  // With no answers registered, any path gets the server's 404.
  testhttp::LocalHttpServer server({});
  ExistingFile();
  auto& ad = Player(server.Url("/missing.txt"));
  // The log line marks the end of the transfer. Checking the file earlier would pass simply
  // because nothing had happened yet.
  ASSERT_TRUE(StepUntil([&] { return LogHas("Failed to download base64 string: "); }));
  EXPECT_TRUE(LogHas("Failed to download base64 string: HTTP/1.1 404"));
  EXPECT_EQ(ReadAll(Persistent() / "VideoAd.mp4"), "previous video");
  EXPECT_FALSE(ad.Player->isPrepared());
  EXPECT_EQ(FilesLike(".tmp"), std::vector<std::string>{});
}

TEST_F(DownloadTest, AnOversizeBodyIsRefusedAndWritesNothing) {
  // The letter A is valid Base64, so the size is what is wrong with this text. The limit in the
  // expected message, 16777216, is 16 MiB. The server sends the full Content-Length, and its send
  // loop gives up when the client breaks off.
  std::string huge(TessalySDKSlim::VideoAdPlayer::k_MaxBase64Bytes + 4096, 'A');
  testhttp::LocalHttpServer server({{"/huge.txt", {200, huge}}});
  ExistingFile();
  Player(server.Url("/huge.txt"));
  ASSERT_TRUE(StepUntil([&] { return LogHas("Failed to download base64 string: "); }));
  EXPECT_TRUE(LogHas("Failed to download base64 string: Response body too large (limit 16777216"));
  EXPECT_EQ(ReadAll(Persistent() / "VideoAd.mp4"), "previous video");
  EXPECT_EQ(FilesLike(".tmp"), std::vector<std::string>{});
}

TEST_F(DownloadTest, ADamagedTextWritesNothing) {
  // Padded Base64 comes in groups of four characters. Cutting three leaves a single character
  // over, which holds too few bits for a byte, so the text cannot be decoded.
  testhttp::LocalHttpServer server({{"/bad.txt", {200, base64.substr(0, base64.size() - 3)}}});
  Player(server.Url("/bad.txt"));
  ASSERT_TRUE(StepUntil([&] { return LogHas("Failed to decode base64 string: "); }));
  // There was no earlier file in this test, so even a partly decoded video would show up here.
  EXPECT_FALSE(fs::exists(Persistent() / "VideoAd.mp4"));
}

TEST_F(DownloadTest, AnEmptyAnswerIsAFailedDownloadAndKeepsTheOldFile) {
  testhttp::LocalHttpServer server({{"/empty.txt", {200, ""}}});
  ExistingFile();
  auto& ad = Player(server.Url("/empty.txt"));
  // The transfer itself succeeds with status 200, so the failure is reported by the decoding step
  // and not as a failed download.
  ASSERT_TRUE(StepUntil([&] { return LogHas("Failed to decode base64 string: "); }));
  EXPECT_EQ(ReadAll(Persistent() / "VideoAd.mp4"), "previous video");
  EXPECT_FALSE(ad.Player->isPrepared());
  EXPECT_EQ(FilesLike(".tmp"), std::vector<std::string>{});
}

TEST_F(DownloadTest, ADestroyedPlayerDropsItsDownload) {
  testhttp::LocalHttpServer server({{"/ad.txt", {200, base64}}});
  auto& ad = Player(server.Url("/ad.txt"));
  // One frame lets the player get going before its object is destroyed.
  Step();
  world->Destroy(ad.sceneObject());
  Advance(1.0);
  // Advance moves just the world's time; this sleep gives the transfer thread real time to finish.
  // The frames after it would deliver a late result, which must not write the file.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Step(5);
  EXPECT_FALSE(fs::exists(Persistent() / "VideoAd.mp4"));
}

TEST_F(PromoVideoTest, TheCompiledVideoIsWrittenBesideTheDownloadedOneAndPlays) {
  Build(false);
  TessalySDKSlim::VideoAdPlayerChunks* chunks = nullptr;
  world->BuildBatch([&] {
    engine::SceneObject& o = world->CreateObject("VideoAdPlayerChunks");
    auto& player = o.AddComponent<engine::VideoPlayer>();
    player.playOnAwake = false;
    chunks = &o.AddComponent<TessalySDKSlim::VideoAdPlayerChunks>();
    chunks->Player = &player;
    chunks->base64video = GameClipBase64();
  });
  fs::create_directories(Persistent());
  // The two names differ only in case, so this test needs a file system that tells them apart; on
  // others both would be the same file.
  std::ofstream(Persistent() / "VideoAd.mp4") << "the downloaded one";
  Step(3);
  EXPECT_TRUE(chunks->Player->isPlaying());
  EXPECT_EQ(ReadAll(Persistent() / "videoad.mp4"), ReadAll(Promo() / "revolver_duel.mp4"));
  EXPECT_EQ(ReadAll(Persistent() / "VideoAd.mp4"), "the downloaded one");

  chunks->OpenPersistentPath();
  EXPECT_EQ(world->urls().opened().back(), engine::PathToFileUrl(Persistent()));

  // An empty built-in text is no video: the file written above stays.
  logs->Clear();
  chunks->base64video.clear();
  chunks->DownloadBase64Immediate();
  // The log was cleared above, so this line comes from the call with the empty text.
  EXPECT_TRUE(LogHas("Failed to decode base64 string: "));
  EXPECT_EQ(ReadAll(Persistent() / "videoad.mp4"), ReadAll(Promo() / "revolver_duel.mp4"));
}

TEST(PromoVideoFolders, TheCompiledVideoPlaysFromAFolderWithPercentSigns) {
  support::TempDir dir;
  engine::WorldOptions options;
  // "%41" is the escape for "A". If the path went into the URL without escaping its percent sign,
  // reading it back would give "pAq", a folder that does not exist, and the video would not open.
  options.persistentDataPath = dir.path() / "p%41q";
  options.dataPath = dir.path() / "content";
  engine::World world(options);
  TessalySDKSlim::VideoAdPlayerChunks* chunks = nullptr;
  world.BuildBatch([&] {
    engine::SceneObject& o = world.CreateObject("VideoAdPlayerChunks");
    auto& player = o.AddComponent<engine::VideoPlayer>();
    player.playOnAwake = false;
    chunks = &o.AddComponent<TessalySDKSlim::VideoAdPlayerChunks>();
    chunks->Player = &player;
    chunks->base64video = GameClipBase64();
  });
  for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
  EXPECT_TRUE(chunks->Player->isPlaying()) << chunks->Player->url();
  // Turning the URL back into a path has to give exactly the folder named above, percent sign
  // included.
  EXPECT_EQ(engine::FileUrlToPath(chunks->Player->url()),
            options.persistentDataPath / "videoad.mp4");
}

TEST_F(PromoVideoTest, TheChunkToolSplitsTheTextIntoPartFiles) {
  Build(false);
  TessalySDKSlim::VideoAdPlayerChunks* chunks = nullptr;
  world->BuildBatch([&] {
    chunks = &world->CreateObject("Chunks").AddComponent<TessalySDKSlim::VideoAdPlayerChunks>();
  });
  const std::string text = GameClipBase64();
  ASSERT_FALSE(text.empty());
  // For a text of 1000 characters the size is 400, which gives parts of 400, 400 and 200.
  const std::size_t size = text.size() * 2 / 5;  // two full parts and the rest
  chunks->ConvertToStringChunks(text, static_cast<int>(size));
  const std::string folder = Persistent().string();
  const std::size_t rest = text.size() - 2 * size;
  EXPECT_TRUE(logs->Contains("String Length: " + std::to_string(text.size())));
  // Left is what remains after this part has been taken: 200 in the example, the length of the
  // last part.
  EXPECT_TRUE(logs->Contains(folder + "/part_1.txt Length=" + std::to_string(size) + " ChunkSize=" +
                             std::to_string(size) + " Left=" + std::to_string(rest)));
  EXPECT_EQ(ReadAll(Persistent() / "part_0.txt"), text.substr(0, size));
  EXPECT_EQ(ReadAll(Persistent() / "part_1.txt"), text.substr(size, size));
  EXPECT_EQ(ReadAll(Persistent() / "part_2.txt"), text.substr(2 * size));
  // The text is used up after the third part; no empty fourth file may follow.
  EXPECT_FALSE(fs::exists(Persistent() / "part_3.txt"));

  // The shipped size is larger than the whole text: nothing to split.
  fs::remove_all(Persistent() / "part_0.txt");
  chunks->CreateBase64Chunks();
  // part_0.txt was removed just above, so it would exist only if this call had written it.
  EXPECT_FALSE(fs::exists(Persistent() / "part_0.txt"));
  // Parts of length zero would never use up the text, so this size has to be refused with a
  // message.
  chunks->ConvertToStringChunks(text, 0);
  EXPECT_TRUE(LogHas("ConvertToStringChunks: the chunk size must be positive"));
}

}  // namespace
}  // namespace monetisation_test
