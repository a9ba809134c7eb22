/*
 * Checks that calls on the analytics services become JSON lines, queued by a shared
 * AnalyticsRecorder and written to one file per service. A queued line reaches disk through an
 * explicit flush, a pause, a quit, the teardown of the world or the flush interval, so a test must
 * cause one of these before it reads a file back. Files are then parsed and compared as JSON
 * values, which makes key order and spacing irrelevant. Two tests step the world's clock to check
 * that callbacks arrive later and not inside the call. The JsonLine tests at the end need no world
 * and check escaping, number formats and masking directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/services/analytics_flusher.h"
#include "sdk/services/analytics_recorder.h"
#include "sdk/services/appsflyer.h"
#include "sdk/services/facebook.h"
#include "sdk/services/firebase.h"
#include "sdk/services/game_analytics.h"
#include "sdk/services/google_analytics.h"
#include "sdk/services/json_line.h"
#include "support/harness.h"

namespace {

using namespace std::chrono_literals;
using engine::services::AnalyticsRecorder;
using engine::services::AnalyticsService;
using engine::services::EventParameter;
using engine::services::TextEntry;
using Json = nlohmann::json;

// Parsing runs with exceptions off, so a malformed line fails the test with its text and still
// takes its place in the result. A missing file gives an empty vector, which the test that polls
// for its first line relies on.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
  std::vector<Json> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    out.push_back(Json::parse(line, nullptr, false));
    EXPECT_FALSE(out.back().is_discarded()) << line;
  }
  return out;
}

// Returns the raw bytes, for searches that must not depend on the lines being valid JSON.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Recorder() looks the service up on each call instead of keeping a reference, so it can be used
// again after Relaunch.
class AnalyticsTest : public support::TestWorld {
 protected:
  AnalyticsRecorder& Recorder() { return world->Service<AnalyticsRecorder>(); }
  std::vector<Json> Lines(AnalyticsService s) { return ReadLines(Recorder().FilePath(s)); }
  // Makes the periodic flush too slow to matter, so only explicit flushes write.
  void SlowFlush() {
    // Works on a copy of the current settings so that Configure changes the interval and leaves
    // the rest as they were.
    auto s = Recorder().settings();
    s.flushIntervalSeconds = 3600;
    Recorder().Configure(s);
  }
};

TEST_F(AnalyticsTest, EveryCallIsOneLineWithItsArgumentsInItsServiceFile) {
  using engine::services::ProgressionStatus;
  const std::array<EventParameter, 3> params = {EventParameter::OfText("Place", "menu"),
                                                EventParameter::OfInteger("Level", 6),
                                                EventParameter::OfReal("Ratio", 0.25)};
  const std::array<TextEntry, 2> pairs = {TextEntry{"Network", "ironSource"},
                                          TextEntry{"Place", "end"}};
  auto& firebase = world->Service<engine::services::FirebaseAnalytics>();
  firebase.LogEvent("LevelStarted", params);
  firebase.LogEvent("RateUs", "Later", "None");
  firebase.SetUserProperty("ConfigVersion", "0.2");
  firebase.SetCurrentScreen("OnApplicationPause_True", "Custom");
  world->Service<engine::services::Crashlytics>().SetUserId("device-1");
  world->Service<engine::services::GoogleAnalytics>().LogEvent("RateUs", "Later", "None", -3);
  auto& fb = world->Service<engine::services::Facebook>();
  fb.ActivateApp();
  fb.LogAppEvent("RateUs", std::nullopt, params);
  // The float must be recorded as 0.1. Widened to double first, it would print as
  // 0.10000000149011612 and fail the comparison below.
  fb.LogAppEvent("Buy", 0.1f, {});
  fb.SetUserId("device-1");
  fb.UpdateUserProperties(pairs);
  auto& ga = world->Service<engine::services::GameAnalytics>();
  // The allowed values must be in place before Initialize, because its line records the lists as
  // they stand at that call.
  ga.settings().customDimensions01 = {"ConfigVersion_0.1", "ConfigVersion_0.2"};
  ga.Initialize();
  ga.SetCustomDimension01("ConfigVersion_0.2");
  // An explicit zero is recorded as a value of 0.0, while the next call, which passes none, gets
  // no value field at all.
  ga.NewDesignEvent("RateUs:Later:None", 0.0f);
  ga.NewDesignEvent("ConfigVersion_0.2");
  ga.NewProgressionEvent(ProgressionStatus::Complete, "6");
  auto& af = world->Service<engine::services::AppsFlyer>();
  af.SetAppId("com.tessaly.revolverduel");
  af.SetCustomerUserId("device-1");
  af.TrackEvent("ad_banner", pairs);
  Recorder().Flush();

  // Firebase parameters are written as an array of name and value pairs, whereas Facebook's become
  // one object keyed by name.
  EXPECT_EQ(Lines(AnalyticsService::Firebase),
            (std::vector<Json>{
                Json::parse(R"({"op":"LogEvent","name":"LevelStarted","parameters":[
                    {"name":"Place","value":"menu"},{"name":"Level","value":6},
                    {"name":"Ratio","value":0.25}]})"),
                Json::parse(R"({"op":"LogEvent","name":"RateUs","parameterName":"Later",
                    "parameterValue":"None"})"),
                Json::parse(R"({"op":"SetUserProperty","name":"ConfigVersion","value":"0.2"})"),
                Json::parse(R"({"op":"SetCurrentScreen","screenName":"OnApplicationPause_True",
                    "screenClass":"Custom"})"),
            }));
  EXPECT_EQ(Lines(AnalyticsService::Crashlytics),
            std::vector<Json>{Json::parse(R"({"op":"SetUserId","id":"device-1"})")});
  EXPECT_EQ(Lines(AnalyticsService::GoogleAnalytics),
            std::vector<Json>{Json::parse(R"({"op":"LogEvent","category":"RateUs",
                "action":"Later","label":"None","value":-3})")});
  EXPECT_EQ(Lines(AnalyticsService::Facebook),
            (std::vector<Json>{
                Json::parse(R"({"op":"ActivateApp"})"),
                Json::parse(R"({"op":"LogAppEvent","name":"RateUs","valueToSum":null,
                    "parameters":{"Place":"menu","Level":6,"Ratio":0.25}})"),
                Json::parse(R"({"op":"LogAppEvent","name":"Buy","valueToSum":0.1,
                    "parameters":{}})"),
                Json::parse(R"({"op":"SetUserId","id":"device-1"})"),
                Json::parse(R"({"op":"UpdateUserProperties",
                    "properties":{"Network":"ironSource","Place":"end"}})"),
            }));
  EXPECT_EQ(Lines(AnalyticsService::GameAnalytics),
            (std::vector<Json>{
                Json::parse(R"({"op":"Initialize",
                    "customDimensions01":["ConfigVersion_0.1","ConfigVersion_0.2"],
                    "customDimensions02":[],"customDimensions03":[]})"),
                Json::parse(R"({"op":"SetCustomDimension01","value":"ConfigVersion_0.2"})"),
                Json::parse(R"({"op":"NewDesignEvent","eventName":"RateUs:Later:None",
                    "value":0.0})"),
                Json::parse(R"({"op":"NewDesignEvent","eventName":"ConfigVersion_0.2"})"),
                Json::parse(R"({"op":"NewProgressionEvent","status":"Complete",
                    "progression01":"6"})"),
            }));
  EXPECT_EQ(Lines(AnalyticsService::AppsFlyer),
            (std::vector<Json>{
                Json::parse(R"({"op":"SetAppId","appId":"com.tessaly.revolverduel"})"),
                Json::parse(R"({"op":"SetCustomerUserId","id":"device-1"})"),
                Json::parse(R"({"op":"TrackEvent","name":"ad_banner",
                    "values":{"Network":"ironSource","Place":"end"}})"),
            }));
  // Integers stay integers and reals stay reals for whoever reads the files.
  auto fbLines = Lines(AnalyticsService::Facebook);
  // The comparisons above can't show this, since the JSON library treats 6 and 6.0 as equal.
  EXPECT_TRUE(fbLines[1]["parameters"]["Level"].is_number_integer());
  EXPECT_TRUE(Lines(AnalyticsService::GameAnalytics)[2]["value"].is_number_float());
}

TEST_F(AnalyticsTest, AppsFlyerKeyIsRecordedOnlyByItsLastFourCharacters) {
  const std::string key = "k7Ag1JdL0gXwA3dO";
  auto& af = world->Service<engine::services::AppsFlyer>();
  af.SetDeveloperKey(key);
  af.Init(key, "AppsFlyerTrackerCallbacks");
  // Three characters are too few to show a tail, so the mask stands alone in the third line.
  af.SetDeveloperKey("abc");
  EXPECT_TRUE(af.IsInitialized());
  Recorder().Flush();
  EXPECT_EQ(Lines(AnalyticsService::AppsFlyer),
            (std::vector<Json>{
                Json::parse(R"({"op":"SetDeveloperKey","key":"****N3mW"})"),
                Json::parse(R"({"op":"Init","key":"****N3mW",
                    "callbackReceiver":"AppsFlyerTrackerCallbacks"})"),
                Json::parse(R"({"op":"SetDeveloperKey","key":"****"})"),
            }));
  // Searching for the first eight characters also catches a partial leak, which a search for the
  // whole key would miss.
  EXPECT_EQ(ReadAll(Recorder().FilePath(AnalyticsService::AppsFlyer)).find(key.substr(0, 8)),
            std::string::npos);
  // The key must stay out of the log as well as out of the record file.
  for (const auto& line : logs->lines()) EXPECT_EQ(line.text.find(key), std::string::npos);
}

TEST_F(AnalyticsTest, PauseAndQuitFlushQueuedLines) {
  SlowFlush();
  // This component is what turns the world's pause and quit into flushes; with an interval of an
  // hour, nothing else would write during the test.
  world->CreateObject("Analytics").AddComponent<engine::services::AnalyticsFlusher>();
  auto& ga = world->Service<engine::services::GoogleAnalytics>();
  ga.LogEvent("A", "B", "C", 1);
  world->SetApplicationPaused(false);
  EXPECT_TRUE(Lines(AnalyticsService::GoogleAnalytics).empty()) << "resuming does not flush";
  world->SetApplicationPaused(true);
  // The file is read straight after the pause call, so the flush has to finish before that call
  // returns.
  EXPECT_EQ(Lines(AnalyticsService::GoogleAnalytics).size(), 1u);
  ga.LogEvent("A", "B", "C", 2);
  world->Quit();
  auto lines = Lines(AnalyticsService::GoogleAnalytics);
  ASSERT_EQ(lines.size(), 2u);
  // Reading value 2 from the second line shows that quitting appended the new call and did not
  // write the first one again.
  EXPECT_EQ(lines[1]["value"], 2);
}

TEST_F(AnalyticsTest, TearingTheWorldDownWritesEveryQueuedLine) {
  SlowFlush();
  // The path is fetched before Relaunch, so the file can be read without asking the old recorder
  // for it.
  auto file = Recorder().FilePath(AnalyticsService::Firebase);
  auto& firebase = world->Service<engine::services::FirebaseAnalytics>();
  for (int i = 0; i < 500; ++i) firebase.LogEvent("Tick", "n", std::to_string(i));
  // No flush comes first: the 500 lines are still queued when the world goes down, and the
  // teardown has to write them.
  Relaunch();
  auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 500u);
  EXPECT_EQ(lines[499]["parameterValue"], "499");
  // A second launch appends to the same file.
  world->Service<engine::services::FirebaseAnalytics>().LogEvent("Tick", "n", "again");
  world->Service<AnalyticsRecorder>().Flush();
  // The 500 earlier lines plus one, so the new recorder did not truncate the file on opening it.
  EXPECT_EQ(ReadLines(file).size(), 501u);
}

TEST_F(AnalyticsTest, ALineTornByAKillIsCutOffSoTheNextCallIsAWholeLine) {
  auto& firebase = world->Service<engine::services::FirebaseAnalytics>();
  firebase.LogEvent("Tick", "n", "1");
  Recorder().Flush();
  auto file = Recorder().FilePath(AnalyticsService::Firebase);
  // Ends the first recorder before the file is altered from outside.
  Relaunch();
  // The process died in the middle of writing its next line.
  { std::ofstream(file, std::ios::app | std::ios::binary) << R"({"op":"LogEvent","name":"Ti)"; }
  // The service is looked up again because `firebase` was obtained from the world before the
  // relaunch.
  world->Service<engine::services::FirebaseAnalytics>().LogEvent("Tick", "n", "2");
  Recorder().Flush();
  auto lines = ReadLines(file);
  // Two lines, not three: the fragment is dropped, while the whole line before it survives.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["parameterValue"], "2");
}

TEST_F(AnalyticsTest, LinesReachTheFileWithinTheFlushIntervalWithoutBeingAsked) {
  auto s = Recorder().settings();
  s.flushIntervalSeconds = 0.05;
  Recorder().Configure(s);
  world->Service<engine::services::Crashlytics>().SetUserId("device-1");
  auto file = Recorder().FilePath(AnalyticsService::Crashlytics);
  // The loop ends as soon as the line shows up. Five seconds is a hundred times the interval, so a
  // slow machine passes and only a flush that never comes runs out the time.
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (ReadLines(file).empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  EXPECT_EQ(ReadLines(file).size(), 1u);
}

TEST_F(AnalyticsTest, ManyCallsAcrossServicesAreAllWrittenInOrder) {
  auto s = Recorder().settings();
  s.queueCapacityBytes = 64u << 20;  // room for everything: this test is about order and counts
  Recorder().Configure(s);
  auto& firebase = world->Service<engine::services::FirebaseAnalytics>();
  auto& ga = world->Service<engine::services::GoogleAnalytics>();
  constexpr int kCalls = 20000;
  std::array<EventParameter, 2> params = {EventParameter::OfText("Place", "menu"),
                                          EventParameter::OfInteger("i", 0)};
  for (int i = 0; i < kCalls; ++i) {
    // The same array is reused for each call, so the recorder must take the value during LogEvent;
    // keeping a reference would make queued lines show later numbers.
    params[1].integer = i;
    firebase.LogEvent("Tick", params);
    ga.LogEvent("Tick", "None", "None", i);
    // Lets a frame pass every 1000 calls, 20 in all, so that queuing is mixed with the world's
    // normal stepping.
    if (i % 1000 == 0) Step();
  }
  Recorder().Flush();
  auto fl = Lines(AnalyticsService::Firebase);
  auto gl = Lines(AnalyticsService::GoogleAnalytics);
  ASSERT_EQ(fl.size(), std::size_t{kCalls});
  ASSERT_EQ(gl.size(), std::size_t{kCalls});
  // Samples 21 positions, from 0 to 19940. An entry lost or swapped before a sampled position
  // shifts its number, and the size checks above cover the total.
  for (int i = 0; i < kCalls; i += 997) {
    EXPECT_EQ(fl[static_cast<std::size_t>(i)]["parameters"][1]["value"], i);
    EXPECT_EQ(gl[static_cast<std::size_t>(i)]["value"], i);
  }
  EXPECT_EQ(Recorder().dropped(AnalyticsService::Firebase), 0u);
  EXPECT_EQ(Recorder().written(AnalyticsService::Firebase), std::uint64_t{kCalls});
}

TEST_F(AnalyticsTest, FullQueueDropsWithACountAWarningAndAMarkInTheFile) {
  auto& rec = Recorder();
  auto s = rec.settings();
  s.queueCapacityBytes = 1000;
  rec.Configure(s);
  // With the writer held, nothing drains the queue while it fills, which makes the counts below
  // exact.
  rec.HoldWriterForTesting(true);
  const std::string head = R"({"op":"Test","pad":")";
  // The head is 20 characters and the closing quote and brace are 2, so 78 characters of padding
  // bring the line to 100.
  const std::string line = head + std::string(100 - head.size() - 2, 'x') + "\"}";
  ASSERT_EQ(line.size(), 100u);
  int kept = 0;
  int refused = 0;
  for (int i = 0; i < 25; ++i) (rec.Append(AnalyticsService::Facebook, line) ? kept : refused)++;
  // Each line costs one byte more than its text: nine take 909 bytes, and a tenth would need 1010.
  EXPECT_EQ(kept, 9) << "nine 101-byte lines fit in 1000 bytes";
  EXPECT_EQ(refused, 16);
  EXPECT_EQ(rec.dropped(AnalyticsService::Facebook), 16u);
  // Sixteen refusals produce a single warning, so a full queue does not flood the log.
  EXPECT_EQ(logs->Count("Analytics: the facebook record queue is full; dropping calls"), 1);
  EXPECT_TRUE(rec.Append(AnalyticsService::Firebase, line)) << "other services have their own room";

  rec.Flush();  // writes even while the writer is held
  auto lines = Lines(AnalyticsService::Facebook);
  // The nine kept lines and one mark that stands for all 16 refused calls, placed after the lines
  // that were queued before them.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[8]["op"], "Test");
  EXPECT_EQ(lines[9], Json::parse(R"({"dropped":16})"));
  // Room again after the flush.
  EXPECT_TRUE(rec.Append(AnalyticsService::Facebook, line));
  rec.HoldWriterForTesting(false);
  rec.Flush();
  EXPECT_EQ(Lines(AnalyticsService::Facebook).size(), 11u);
  // The file has 11 lines but the count is 10, nine from before and one from after: the drop mark
  // is not counted as a written call.
  EXPECT_EQ(rec.written(AnalyticsService::Facebook), 10u);
}

TEST_F(AnalyticsTest, FirebaseDependencyCheckCompletesLaterWithTheConfiguredStatus) {
  using engine::services::DependencyStatus;
  auto& app = world->Service<engine::services::FirebaseApp>();
  std::optional<DependencyStatus> seen;
  app.CheckAndFixDependenciesAsync([&](DependencyStatus s) { seen = s; });
  // A caller may rely on the callback not running before its own call returns, even when the
  // result is already known.
  EXPECT_FALSE(seen) << "never inside the call";
  Step();
  EXPECT_EQ(seen, DependencyStatus::Available);

  app.Configure({DependencyStatus::UnavailableMissing, 5.0});
  // Clears the first answer; otherwise the check after 4.9 seconds would see the old Available.
  seen.reset();
  double started = world->time().unscaledTime;
  world->time().timeScale = 0;  // the check runs on real time, not game time
  app.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
    seen = s;
    // The small tolerance absorbs rounding from adding up many frame times.
    EXPECT_GE(world->time().unscaledTime - started, 5.0 - 1e-6);
  });
  // The two advances bracket the 5-second delay: 4.9 is short of it, and 5.1 in total is past it.
  Advance(4.9);
  EXPECT_FALSE(seen);
  Advance(0.2);
  EXPECT_EQ(seen, DependencyStatus::UnavailableMissing);
  EXPECT_EQ(engine::services::DependencyStatusName(*seen), "UnavailableMissing");
  Recorder().Flush();
  // One line for each of the two checks; their later completions add none.
  EXPECT_EQ(Lines(AnalyticsService::Firebase).size(), 2u);
}

TEST_F(AnalyticsTest, FacebookInitCompletesOnceInALaterFrameForEveryCaller) {
  auto& fb = world->Service<engine::services::Facebook>();
  // Three app ids and a delay of half a second before initialization completes.
  fb.Configure({{"111", "222", "333"}, 0.5});
  EXPECT_EQ(fb.AppIds(), (std::vector<std::string>{"111", "222", "333"}));
  int first = 0;
  int second = 0;
  fb.Init([&] {
    // The state has to change before callbacks run, so that a callback can use the service at
    // once.
    EXPECT_TRUE(fb.IsInitialized());
    ++first;
  });
  // A second call while the first is pending must neither be lost nor replace the first caller's
  // callback.
  fb.Init([&] { ++second; });
  EXPECT_FALSE(fb.IsInitialized());
  Advance(0.3);
  EXPECT_EQ(first + second, 0);
  // Brings the total to 0.8 seconds, past the 0.5 configured, and both callers are answered.
  Advance(0.5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // Runs well beyond another full delay to show that the second Init did not start a completion of
  // its own.
  Advance(1.0);
  EXPECT_EQ(first, 1);
}

TEST(JsonLine, TextsAreEscapedAndNumbersKeepTheirKind) {
  engine::services::JsonLine line;
  line.Begin("T");
  line.Text("quote", "say \"hi\"\\");
  // The explicit length of 6 covers the three letters and the three control characters between and
  // after them.
  line.Text("control", std::string_view("a\nb\tc\x01", 6));
  line.Text("utf8", "caf\xC3\xA9");
  // The literal is split because `b` is a hex digit and would otherwise be read as part of the
  // \xFF escape. 0xFF never occurs in UTF-8, and 0xC3 needs a following byte that is missing here;
  // each turns into one replacement character.
  line.Text("broken",
            "a\xFF"
            "b\xC3");
  line.Text("", "empty key");
  // This is one beyond 2^53 in magnitude, which a double can't hold, so a detour through floating
  // point would change its last digit.
  line.Integer("int", -9007199254740993);
  // A whole real must still be written with a fraction or exponent, or it would be read back as an
  // integer.
  line.Real("whole", 5.0);
  line.Real("float", 0.1f);
  // JSON has no notation for NaN, so it has to become null for the line to stay parseable.
  line.Real("nan", std::nan(""));
  line.BeginArray("list");
  // Inside an array the names are discarded and only the values are written.
  line.Text("ignored", "x");
  line.Integer("ignored", 1);
  line.EndArray();
  std::string text(line.End());
  Json j = Json::parse(text, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << text;
  EXPECT_EQ(j["op"], "T");
  EXPECT_EQ(j["quote"], "say \"hi\"\\");
  EXPECT_EQ(j["control"], std::string("a\nb\tc\x01"));
  EXPECT_EQ(j["utf8"], "caf\xC3\xA9");
  EXPECT_EQ(j["broken"],
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  EXPECT_EQ(j[""], "empty key");
  EXPECT_EQ(j["int"].get<std::int64_t>(), -9007199254740993);
  EXPECT_TRUE(j["whole"].is_number_float());
  EXPECT_EQ(j["whole"], 5.0);
  // Both searches must land on the same spot. If the number were written with more digits, the
  // first would find nothing while the second still found the key. The comma in the pattern marks
  // where the number ends.
  EXPECT_EQ(text.find("\"float\":0.1,"), text.find("\"float\""));
  EXPECT_TRUE(j["nan"].is_null());
  EXPECT_EQ(j["list"], Json::parse(R"(["x",1])"));
}

TEST(JsonLine, EscapesExactlyInLongTextsAndAcrossLines) {
  // Runs of plain bytes are copied whole: escapes at run edges and texts longer than the
  // buffer has grown to so far must still come out byte for byte.
  const std::string chunk = std::string(70, 'a') + "\"\\\x7f\n" + "\xE2\x82\xAC" + "z";
  // The delete character 0x7F is escaped too, growing from one byte to six. A chunk of 78 bytes
  // becomes 86, so the 40 copies come to 3440.
  const std::string escaped = std::string(70, 'a') + "\\\"\\\\\\u007f\\n" + "\xE2\x82\xAC" + "z";
  std::string text, expected;
  for (int i = 0; i < 40; ++i) {
    text += chunk;
    expected += escaped;
  }
  engine::services::JsonLine line;
  // The second round reuses the same object, so Begin must discard the previous line although its
  // buffer has already grown.
  for (int round = 0; round < 2; ++round) {
    line.Begin("T");
    // The quote in the key shows that keys are escaped like values.
    line.Text("k\"", text);
    EXPECT_EQ(line.End(), "{\"op\":\"T\",\"k\\\"\":\"" + expected + "\"}");
  }
  std::string appended = "x";
  engine::services::AppendJsonEscaped(appended, chunk);
  // The helper adds to what the string already holds and does not overwrite it.
  EXPECT_EQ(appended, "x" + escaped);
}

TEST(JsonLine, MaskSecretKeepsOnlyTheTailOfLongSecrets) {
  EXPECT_EQ(engine::services::MaskSecret("k7Ag1JdL0gXwA3dO"), "****N3mW");
  // Nine characters is the shortest length that shows a tail. At eight, four visible characters
  // would be half the secret, so nothing is shown.
  EXPECT_EQ(engine::services::MaskSecret("123456789"), "****6789");
  EXPECT_EQ(engine::services::MaskSecret("12345678"), "****");
  EXPECT_EQ(engine::services::MaskSecret(""), "****");
}

}  // namespace
