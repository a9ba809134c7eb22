// The uploads of the analytics record: the signing and compression they rely on, the queue,
// the services' encoders and limits, and the delivery against a collector on 127.0.0.1.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <regex>
#include <fstream>
#include <set>
#include <thread>

#include "engine/media/http.h"
#include "engine/core/trace.h"
#include "sdk/services/analytics_delivery.h"
#include "sdk/services/analytics_flusher.h"
#include "sdk/services/analytics_queue.h"
#include "sdk/services/analytics_recorder.h"
#include "sdk/services/game_analytics.h"
#include "sdk/services/google_analytics.h"
#include "sdk/services/gzip.h"
#include "sdk/services/sha256.h"
#include "support/analytics_collector.h"
#include "support/harness.h"

// Counts the calls of the kernel's random generator (and makes them), so a test can tell where
// the ids' bytes come from.
std::atomic<int> getrandomCalls{0};
// Defined in the test program under the C library's name, so calls that the linker binds to
// getrandom land here instead of in the library. The work is done by the raw system call: calling
// getrandom by name from here would only enter this function again. The return value and errno are
// those a caller expects, so code under test behaves as usual.
extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned int flags) {
  ++getrandomCalls;
  return syscall(SYS_getrandom, buffer, length, flags);
}

namespace {

using engine::services::AnalyticsDelivery;
using engine::services::AnalyticsQueue;
using engine::services::AnalyticsRecorder;
using engine::services::AnalyticsService;
using engine::services::QueuedEvent;
using Json = nlohmann::json;

// Writes the high four bits of a byte before the low four, in lower case, because the expected
// digests below are compared as strings: the byte 0xe3 gives "e3".
std::string Hex(const engine::services::Sha256Digest& d) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (auto b : d) {
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  return out;
}

// Takes two digits at a time: "0102" gives the bytes 1 and 2. A last digit without a partner is
// ignored, and a pair that does not start with a hex digit makes std::stoi throw, which fails the
// test.
std::string Unhex(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

// The three inputs exercise the padding: an empty message, one that fits a block with its padding,
// and one of 56 bytes. With the 0x80 byte and the 8-byte length the last needs 65 bytes, one more
// than a block holds, so a second block has to be hashed.
TEST(Sha256, MatchesTheStandardVectors) {
  EXPECT_EQ(Hex(engine::services::Sha256("")),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Hex(engine::services::Sha256("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(
      Hex(engine::services::Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
      "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// The keys go from 4 to 131 bytes. SHA-256 works on 64-byte blocks, so a shorter key is padded
// with zeros and the 131-byte ones are hashed first; the last case also has data longer than a
// block. Keys and data hold bytes that are not text, hence std::string with a length or Unhex.
TEST(HmacSha256, MatchesRfc4231) {
  struct Case {
    std::string key, data, expected;
  } cases[] = {
      {std::string(20, '\x0b'), "Hi There",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(20, '\xaa'), std::string(50, '\xdd'),
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {Unhex("0102030405060708090a0b0c0d0e0f10111213141516171819"), std::string(50, '\xcd'),
       "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {std::string(131, '\xaa'),
       "This is a test using a larger than block-size key and a larger than block-size data. "
       "The key needs to be hashed before being used by the HMAC algorithm.",
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hex(engine::services::HmacSha256(c.key, c.data)), c.expected) << c.data;
}

// The text is 58,890 bytes of nearly equal records, so a working compressor gets far below the
// quarter asked for. Decompressing has to report failure as nullopt both for empty input and for
// plain text, so that a caller can tell it from a valid stream that holds nothing.
TEST(Gzip, RoundTripsAndRefusesWhatIsNotGzip) {
  std::string text;
  for (int i = 0; i < 2000; ++i)
    text += "{\"category\":\"design\",\"n\":" + std::to_string(i) + "}";
  std::optional<std::string> gz = engine::services::GzipCompress(text);
  ASSERT_TRUE(gz);
  EXPECT_EQ(static_cast<unsigned char>((*gz)[0]), 0x1f);  // the gzip magic
  EXPECT_EQ(static_cast<unsigned char>((*gz)[1]), 0x8b);
  EXPECT_LT(gz->size(), text.size() / 4);
  EXPECT_EQ(engine::services::GzipDecompress(*gz), text);
  EXPECT_EQ(engine::services::GzipDecompress(""), std::nullopt);
  EXPECT_EQ(engine::services::GzipDecompress(text), std::nullopt);
}

// The check returns the reason for a refusal, and an empty string means the event may be sent; the
// table therefore compares empty() with valid. Limits are tested on both sides where it matters: a
// name of 40 characters passes and one of 41 does not.
TEST(MeasurementProtocolLimits, RefusesWhatTheProtocolRefuses) {
  const Json ok = {{"action", "LevelId"}, {"label", "1"}, {"value", 0}, {"event_id", "x"}};
  // Twenty-six parameters with names and values that are fine on their own, p0 to p25, so that
  // only their number can be the reason for the refusal.
  Json manyParams = Json::object();
  for (int i = 0; i < 26; ++i) manyParams["p" + std::to_string(i)] = i;
  // The euro sign takes three bytes in UTF-8. The table accepts a hundred of them and refuses one
  // character more, which holds only if the length is counted in characters: a count of bytes
  // would refuse all 300.
  std::string hundredEuros;
  for (int i = 0; i < 100; ++i) hundredEuros += "\xE2\x82\xAC";  // 100 characters, 300 bytes
  struct Case {
    std::string name;
    Json params;
    bool valid;
  } cases[] = {
      {"LevelStarted", ok, true},
      {"ad_show", ok, true},
      {std::string(40, 'a'), ok, true},
      {std::string(41, 'a'), ok, false},
      {"1stEvent", ok, false},
      {"Level Started", ok, false},
      {"session_start", ok, false},
      {"firebase_thing", ok, false},
      {"ga_thing", ok, false},
      {"google_thing", ok, false},
      {"Ev", manyParams, false},
      {"Ev", {{"label", hundredEuros}}, true},
      {"Ev", {{"label", hundredEuros + "x"}}, false},
      {"Ev", {{"9lives", 1}}, false},
      {"Ev", {{"gclid", "x"}}, false},
      {"Ev", {{"list", Json::array({1})}}, false},
      // What a web stream (a measurement id's) reserves besides the protocol's own names.
      {"page_view", ok, false},
      {"click", ok, false},
      {"scroll", ok, false},
      {"file_download", ok, false},
      {"form_start", ok, false},
      {"form_submit", ok, false},
      {"video_start", ok, false},
      {"video_progress", ok, false},
      {"view_search_results", ok, false},
      {"query_id_lookup", ok, false},
      {"page_viewed", ok, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::services::CheckMeasurementProtocolEvent(c.name, c.params).empty(), c.valid)
        << c.name;
}

// Both limits are met exactly by the second case, a name of 24 characters with a value of 36; the
// next two go over by one, each in one of them. The others are refused for a reserved name, a
// reserved prefix or a space, though their values are short enough.
TEST(MeasurementProtocolLimits, UserPropertiesHaveShortNamesAndValues) {
  struct Case {
    std::string name, value;
    bool valid;
  } cases[] = {
      {"UDID", std::string(32, 'f'), true},
      {std::string(24, 'a'), std::string(36, 'v'), true},
      {std::string(25, 'a'), "v", false},
      {"DateInstalled", std::string(37, 'v'), false},
      {"user_id", "1", false},
      {"first_open_time", "1", false},
      {"ga_flag", "1", false},
      {"Config Version", "1", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::services::CheckMeasurementProtocolUserProperty(c.name, c.value).empty(),
              c.valid)
        << c.name;
}

// Parts are separated by colons. Five parts pass and six do not, an empty part between two colons
// is refused, and so is an id that is empty altogether. The slash fails for its character and the
// 65 letters for the length of a single part.
TEST(GameAnalyticsLimits, EventIdsHaveOneToFivePartsOfAllowedCharacters) {
  struct Case {
    std::string id;
    bool valid;
  } cases[] = {
      {"LevelStarted:LevelId:1", true},
      {"ConfigVersion_0.1", true},
      {"OpenStoreURL:com.tessaly.x:None", true},
      {"a:b:c:d:e", true},
      {"a:b:c:d:e:f", false},
      {"OpenStoreURL::None", false},
      {std::string(65, 'a'), false},
      {"Shop:Buy/Coins", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::services::CheckGameAnalyticsEventId(c.id).empty(), c.valid) << c.id;
}

TEST(NewUuid, IsAVersion4IdFromTheKernelsGenerator) {
  // Taken as a baseline because the counter covers the whole process: other tests or libraries may
  // have drawn random bytes before.
  const int callsBefore = getrandomCalls.load();
  std::set<std::string> ids;
  for (int i = 0; i < 2000; ++i) {
    const std::string id = engine::services::NewUuid();
    // The pattern fixes the version digit to 4 and the first digit of the fourth group to 8, 9, a
    // or b, the two variant bits of a random UUID. ASSERT stops at the first bad id instead of
    // reporting two thousand.
    ASSERT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 2000u);
  // Every id draws its own bytes from the kernel: nothing seeded once per process, whose
  // 32-bit seed would repeat across installs.
  EXPECT_GE(getrandomCalls.load() - callsBefore, 2000);
}

// A masked secret keeps its last four characters, so ab+cd/efgh1234 becomes ****1234. In a URL the
// same secret may appear with + as %2B and / as %2F, and a search for the plain form would miss
// it. An empty secret must be skipped: the empty string is found at every position of any text.
TEST(RedactSecrets, MasksPlainAndUrlEncodedForms) {
  EXPECT_EQ(engine::services::RedactSecrets("https://x/mp?api_secret=ab+cd/efgh1234&y",
                                            {"ab+cd/efgh1234"}),
            "https://x/mp?api_secret=****1234&y");
  EXPECT_EQ(engine::services::RedactSecrets("k=ab%2Bcd%2Fefgh1234", {"ab+cd/efgh1234"}),
            "k=****1234");
  EXPECT_EQ(engine::services::RedactSecrets("nothing here", {"", "secret-value-1"}),
            "nothing here");
}

class AnalyticsQueueTest : public ::testing::Test {
 protected:
  // Makes events for the half-open range from..to-1. The number i runs through the id, the queue
  // time (1000 + i) and the payload, so a test can tell from any of the three which event it got
  // back. The seq starts as 0; Push fills in the real one.
  std::vector<QueuedEvent> Events(int from, int to) {
    std::vector<QueuedEvent> out;
    for (int i = from; i < to; ++i)
      out.push_back({0, "id-" + std::to_string(i), 1000 + i, "{\"n\":" + std::to_string(i) + "}"});
    return out;
  }
  // Declared before file, whose initializer calls dir.path(); members are initialized in the order
  // of their declaration. No test creates the analytics folder itself, so opening the queue has
  // to.
  support::TempDir dir;
  std::filesystem::path file = dir.path() / "analytics" / "queue.sqlite";
};

// The inner block closes the first queue before the second opens the same file, so what the second
// one reads can only come from the disk.
TEST_F(AnalyticsQueueTest, KeepsOrderAcrossReopeningAndRemovesWhatWasSent) {
  std::string error;
  {
    AnalyticsQueue q;
    ASSERT_TRUE(q.Open(file, error)) << error;
    auto a = Events(0, 3);
    auto b = Events(100, 102);
    // Push takes the caps for the service, a number of events and a number of bytes, and returns
    // how many events it had to drop to keep to them; 0 means that everything fitted.
    EXPECT_EQ(q.Push("gameanalytics", a, 100, 1 << 20, error), 0);
    EXPECT_EQ(q.Push("google_analytics", b, 100, 1 << 20, error), 0);
    EXPECT_LT(a[0].seq, a[1].seq);
  }
  AnalyticsQueue q;
  ASSERT_TRUE(q.Open(file, error)) << error;
  bool more = false;
  // Peek leaves the events in the queue. They go when RemoveThrough is given the seq of the last
  // one, which is included. An upload that fails between the two steps therefore loses nothing.
  auto batch = q.Peek("gameanalytics", 2, 1 << 20, &more);
  ASSERT_EQ(batch.size(), 2u);
  EXPECT_TRUE(more);
  EXPECT_EQ(batch[0].eventId, "id-0");
  EXPECT_EQ(batch[1].payload, "{\"n\":1}");
  EXPECT_EQ(batch[0].queuedMs, 1000);
  ASSERT_TRUE(q.RemoveThrough("gameanalytics", batch.back().seq, error));
  batch = q.Peek("gameanalytics", 10, 1 << 20, &more);
  ASSERT_EQ(batch.size(), 1u);
  EXPECT_FALSE(more);
  EXPECT_EQ(batch[0].eventId, "id-2");
  // A byte limit cuts a batch, but never below one event.
  EXPECT_EQ(q.Peek("google_analytics", 10, 1).size(), 1u);
  // The answer is sorted by service name, not in the order asked for, and a service with no events
  // still gets an entry with a count of 0. The oldest google_analytics event is number 100, hence
  // 1000 + 100 = 1100.
  auto summaries = q.Summaries({"gameanalytics", "google_analytics", "firebase"});
  ASSERT_EQ(summaries.size(), 3u);
  EXPECT_EQ(summaries[0].service, "firebase");
  EXPECT_EQ(summaries[0].events, 0);
  EXPECT_EQ(summaries[1].events, 1);
  EXPECT_EQ(summaries[2].events, 2);
  EXPECT_EQ(summaries[2].oldestMs, 1100);
}

// The cap applies to what is queued after the push, old and new together. Four events and four
// more make eight; with a cap of five the three oldest go, id-0 to id-2, and the push reports 3.
TEST_F(AnalyticsQueueTest, TheCapDropsTheOldestByCountAndBySize) {
  std::string error;
  AnalyticsQueue q;
  ASSERT_TRUE(q.Open(file, error)) << error;
  auto first = Events(0, 4);
  EXPECT_EQ(q.Push("gameanalytics", first, 5, 1 << 20, error), 0);
  auto second = Events(4, 8);
  EXPECT_EQ(q.Push("gameanalytics", second, 5, 1 << 20, error), 3);
  auto left = q.Peek("gameanalytics", 100, 1 << 20);
  ASSERT_EQ(left.size(), 5u);
  EXPECT_EQ(left.front().eventId, "id-3");
  EXPECT_EQ(left.back().eventId, "id-7");
  // Each payload is 7 bytes ({"n":N}): 20 bytes hold two.
  auto third = Events(8, 9);
  // Five events are left and a sixth comes, 42 bytes in all. The byte cap of 20 leaves room for
  // 14, so four are dropped and id-7 and id-8 stay, although the cap of 100 events is far away.
  EXPECT_EQ(q.Push("gameanalytics", third, 100, 20, error), 4);
  left = q.Peek("gameanalytics", 100, 1 << 20);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left.front().eventId, "id-7");
}

// A world whose Google Analytics and GameAnalytics clients deliver to a local collector, with
// a manual clock for the batch interval and the back-off.
class DeliveryTest : public support::TestWorld {
 protected:
  // Has to be called again after each Relaunch, since it sets up the services of the current
  // world. The settings are applied last, when the trace is open and both clocks are in place, so
  // that no batch is timed by the real clock and no upload is missing from the trace.
  void Configure(engine::services::AnalyticsUploadSettings settings) {
    world->Service<engine::Trace>().Open(dir.path() / "trace.jsonl");
    auto& delivery = world->Service<AnalyticsDelivery>();
    delivery.SetClock([this] { return clock; });
    delivery.SetWallClock([this] { return wallMs.load(); });
    delivery.Configure(settings);
  }
  void Configure() { Configure(collector.Settings()); }

  // Logs each number of the half-open range once with both clients: for Google Analytics as label
  // and value, for GameAnalytics as the last part of the design id. The tests recognise events by
  // these numbers, so a test that calls this more than once passes ranges that follow each other.
  void LogEvents(int from, int to) {
    auto& ga4 = world->Service<engine::services::GoogleAnalytics>();
    auto& ga = world->Service<engine::services::GameAnalytics>();
    // Initializing begins the GameAnalytics session, which sends a "user" event before the first
    // design event. Doing it once per world keeps the counts in the tests right: n logged events
    // give n + 1 on the collector.
    if (!ga.IsInitialized()) ga.Initialize();
    for (int i = from; i < to; ++i) {
      ga4.LogEvent("LevelStarted", "LevelId", std::to_string(i), i);
      ga.NewDesignEvent("LevelStarted:LevelId:" + std::to_string(i), static_cast<float>(i));
    }
    // The events are written by another thread; the flush makes sure that it has taken them in
    // before the test moves a clock or steps frames.
    world->Service<AnalyticsRecorder>().Flush();
  }

  // Steps frames (the clock standing still) until `done` or a few real seconds have passed;
  // `suspended`: as a game in the background, whose frames are not stepped.
  template <class Done>
  bool StepUntil(Done done, bool suspended = false) {
    // Measured on the real steady clock, because the fixture's own clock stands still here and
    // could not end a wait that hangs. The result is false on a timeout, so callers wrap the call
    // in ASSERT_TRUE and stop there.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (suspended) {
        world->StepSuspended();
      } else {
        Step();
      }
      // Gives the collector and the writer thread time to run between frames; without it the loop
      // would spin through frames while an answer is still on its way.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Takes in events of every kind, also the "user" event of a GameAnalytics session, whereas
  // Received leaves out all but the design events.
  std::vector<std::string> Ids(const std::string& service) {
    std::vector<std::string> out;
    for (const auto& e : collector.events(service)) out.push_back(e.id);
    return out;
  }
  // The labels (GA4) or design ids (GameAnalytics) received, in order.
  std::vector<std::string> Received(const std::string& service) {
    std::vector<std::string> out;
    for (const auto& e : collector.events(service)) {
      // The GameAnalytics events that open or close a session or report progression are skipped,
      // so the size of the result can be compared with the number of events logged, whatever the
      // session added.
      if (service == "google_analytics") {
        out.push_back(e.body["params"]["label"]);
      } else if (e.body["category"] == "design") {
        out.push_back(e.body["event_id"]);
      }
    }
    return out;
  }
  static std::vector<std::string> Labels(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) out.push_back(std::to_string(i));
    return out;
  }
  static std::vector<std::string> DesignIds(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) out.push_back("LevelStarted:LevelId:" + std::to_string(i));
    return out;
  }
  // Log lines that contain `part`.
  int Mentions(const std::string& part) const {
    int n = 0;
    for (const std::string& line : logs->texts())
      if (line.find(part) != std::string::npos) ++n;
    return n;
  }
  // The trace's upload lines; closes the trace (it is read once, at the end).
  std::vector<Json> UploadLines() {
    // Closing comes before reading so that everything written is in the file. Uploads made after
    // this call leave no line, so a test calls it when the uploads it wants to check are done.
    world->Service<engine::Trace>().Close();
    std::vector<Json> out;
    std::ifstream in(dir.path() / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
      // With exceptions turned off, a line that is not valid JSON gives a discarded value. That is
      // not an object, so the line is skipped instead of ending the test.
      Json j = Json::parse(line, nullptr, false);
      if (j.is_object() && j["kind"] == "upload") out.push_back(j);
    }
    return out;
  }
  // Opens the queue's file a second time, beside the delivery that is using it, and so sees what
  // is stored and not what the delivery holds in memory. On failure it returns -1, which no
  // expected count equals, so a wait for 0 cannot succeed by mistake.
  std::int64_t Queued(const std::string& service) {
    AnalyticsQueue q;
    std::string error;
    if (!q.Open(world->app().persistentDataPath / "analytics" / "queue.sqlite", error, true)) {
      ADD_FAILURE() << error;
      return -1;
    }
    for (const auto& s : q.Summaries({service}))
      if (s.service == service) return s.events;
    return 0;
  }

  support::AnalyticsCollector collector;
  // In seconds, and moved only by the tests. It times the batch interval, the back-off and
  // Retry-After; wallMs, in milliseconds, gives the events their times and their age in the queue.
  // The two are independent: a test that wants a retry moves clock, one that wants old events
  // moves wallMs.
  double clock = 0;
  std::atomic<std::int64_t> wallMs{1'800'000'000'000};  // read on the writer too
};

TEST_F(DeliveryTest, ARunsEventsArriveOnceInOrderWithTheirIds) {
  Configure();
  LogEvents(0, 60);  // more than one batch of each service
  // For Google Analytics the delivery's own count is compared, which rises when an answer has been
  // handled. For GameAnalytics it would include the "user" event, so the design events that
  // arrived are counted instead.
  auto& delivery = world->Service<AnalyticsDelivery>();
  ASSERT_TRUE(StepUntil([&] {
    return delivery.delivered(AnalyticsService::GoogleAnalytics) == 60 &&
           Received("gameanalytics").size() == 60;
  })) << collector.events("google_analytics").size()
      << " " << Received("gameanalytics").size() << " req " << collector.requests("gameanalytics")
      << " inits " << collector.inits() << " v " << testing::PrintToString(collector.violations())
      << " logs " << testing::PrintToString(logs->texts());
  EXPECT_TRUE(collector.violations().empty()) << collector.violations().front();
  EXPECT_EQ(Received("google_analytics"), Labels(0, 60));
  EXPECT_EQ(Received("gameanalytics"), DesignIds(0, 60));
  // GameAnalytics wants an init call before its events. Several batches follow, but one call has
  // to do for the whole run.
  EXPECT_EQ(collector.inits(), 1);
  for (const std::string service : {"google_analytics", "gameanalytics"}) {
    auto ids = Ids(service);
    std::set<std::string> unique(ids.begin(), ids.end());
    EXPECT_EQ(unique.size(), ids.size()) << service;
  }
  // The GA4 batches hold at most 25 events; each answer is a trace line.
  int ga4Events = 0;
  for (const Json& line : UploadLines()) {
    // Integer division keeps the hundreds: 200 and 204 both give 2, while 0 (no answer) or 429
    // does not.
    EXPECT_EQ(line["status"].get<int>() / 100, 2) << line.dump();
    if (line["service"] == "google_analytics") {
      EXPECT_LE(line["events"].get<int>(), 25);
      ga4Events += line["events"].get<int>();
    }
  }
  EXPECT_EQ(ga4Events, 60);
  // Acknowledged batches leave the queue.
  ASSERT_TRUE(
      StepUntil([&] { return Queued("google_analytics") == 0 && Queued("gameanalytics") == 0; }));
}

TEST_F(DeliveryTest, EverythingArrivesInOrderOnceTheServerIsBack) {
  // Stopped before the settings are taken, so the very first upload finds nobody listening.
  // Restart has to come back at the same address, since Configure is not called again.
  collector.Stop();
  Configure();
  LogEvents(0, 10);
  ASSERT_TRUE(StepUntil([&] {
    return Mentions("Analytics: google_analytics upload failed (") == 1 &&
           Mentions("Analytics: gameanalytics upload failed (") == 1;
  }));
  // Logged while both services are backing off: these events have to line up behind the first ten,
  // not overtake them.
  LogEvents(10, 20);
  collector.Restart();
  // Nothing goes before the back-off is over; then all of it, oldest first.
  Step(5);
  EXPECT_TRUE(collector.events().empty());
  clock += 400;  // past the longest back-off
  ASSERT_TRUE(StepUntil([&] {
    return collector.events("google_analytics").size() == 20 &&
           Received("gameanalytics").size() == 20;
  }));
  EXPECT_EQ(Received("google_analytics"), Labels(0, 20));
  EXPECT_EQ(Received("gameanalytics"), DesignIds(0, 20));
  const auto lines = UploadLines();
  // At least one failed upload per service, then the successful ones. The order of the two
  // services is left open, so both of the first two lines are checked for status 0.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0]["status"], 0);  // no answer
  EXPECT_EQ(lines[1]["status"], 0);
}

TEST_F(DeliveryTest, ServerErrorsAndRetryAfterAreRetriedBadRequestsDropped) {
  auto settings = collector.Settings();
  settings.gameAnalyticsEndpoint.clear();  // one service: the script is its own
  Configure(settings);
  // 500, then 429 asking for 30 s, then 200.
  collector.Script({{500, ""}, {429, "30"}});
  LogEvents(0, 3);
  // The answers are in once no request is left in flight.
  auto& http = world->Service<engine::Http>();
  ASSERT_TRUE(StepUntil(
      [&] { return collector.requests("google_analytics") == 1 && http.Pending() == 0; }));
  // The answer is back, but the delivery still has to handle it in a frame. These steps let the
  // back-off begin at the present clock; if the clock were moved first, the wait could start from
  // the later time and the retry would not come.
  Step(3);
  clock += 5;  // past the first back-off (at most 2 s)
  ASSERT_TRUE(StepUntil(
      [&] { return collector.requests("google_analytics") == 2 && http.Pending() == 0; }));
  // The frames check that 29 s are too few; two more make 31, past the 30 asked for. The first
  // back-off was at most 2 s, so a delivery that ignored the header would probably have sent by
  // now.
  clock += 29;  // Retry-After: 30 is not over yet
  Step(10);
  EXPECT_EQ(collector.requests("google_analytics"), 2);
  clock += 2;
  ASSERT_TRUE(StepUntil([&] {
    return world->Service<AnalyticsDelivery>().delivered(AnalyticsService::GoogleAnalytics) == 3;
  }));
  std::vector<int> statuses;
  for (const Json& line : UploadLines()) statuses.push_back(line["status"]);
  EXPECT_EQ(statuses, (std::vector<int>{500, 429, 204}));
  EXPECT_EQ(
      logs->Count("Analytics: google_analytics upload failed (HTTP 500); retrying with back-off"),
      1);

  // A 400 can never succeed: one error line, the batch is gone, later events still go.
  collector.Script({{400, ""}});
  LogEvents(3, 5);
  clock += 10;
  ASSERT_TRUE(StepUntil([&] {
    return logs->Contains(
        "Analytics: google_analytics refused an upload (HTTP 400); dropping its 2 events");
  }));
  LogEvents(5, 6);
  clock += 10;
  // Three events from the first batch and the one logged last. Numbers 3 and 4 were in the refused
  // batch and must be missing from the list below.
  ASSERT_TRUE(StepUntil([&] { return collector.events("google_analytics").size() == 4; }));
  EXPECT_EQ(Received("google_analytics"), (std::vector<std::string>{"0", "1", "2", "5"}));
}

// The IMF-fixdate of a Unix time.
std::string HttpDate(std::int64_t unixSeconds) {
  auto at = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&at, &tm);
  char text[40];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
  return text;
}

TEST_F(DeliveryTest, RetryAfterDatesAreHonouredAndAnUnreadableOneFallsBackToTheBackOff) {
  auto settings = collector.Settings();
  settings.gameAnalyticsEndpoint.clear();
  Configure(settings);
  // A date in Retry-After can only be compared with the wall clock, so the header values are built
  // from wallMs. The wait that results is then measured on clock, the one this test moves.
  const std::int64_t now = wallMs / 1000;
  collector.Script({{503, HttpDate(now + 30)}, {503, HttpDate(now - 60)}, {503, "in a while"}});
  LogEvents(0, 2);
  auto& http = world->Service<engine::Http>();
  // The collector counts a request when it arrives, before the client has its answer. Waiting for
  // Pending() to reach 0 as well keeps the test from moving the clock while the answer is still on
  // its way.
  auto answered = [&](int n) {
    return StepUntil(
        [&] { return collector.requests("google_analytics") == n && http.Pending() == 0; });
  };
  ASSERT_TRUE(answered(1));
  clock += 25;  // the date is 30 s away
  Step(10);
  EXPECT_EQ(collector.requests("google_analytics"), 1);
  // 25 + 6 = 31 s, just past the date.
  clock += 6;
  ASSERT_TRUE(answered(2));
  // A date already past: again at once, the clock standing still.
  ASSERT_TRUE(answered(3));
  // Unreadable: the back-off (third failure: 4 to 8 s).
  Step(10);
  EXPECT_EQ(collector.requests("google_analytics"), 3);
  clock += 9;
  ASSERT_TRUE(StepUntil([&] {
    return world->Service<AnalyticsDelivery>().delivered(AnalyticsService::GoogleAnalytics) == 2;
  }));
  // Three requests answered with 503 and the fourth accepted. More would mean that a retry went
  // out before its time.
  EXPECT_EQ(collector.requests("google_analytics"), 4);
}

// A client that follows a 301, 302 or 303 may repeat the request as a GET without its body, and
// the events would be lost behind a successful answer. 307 and 308 demand the same method and
// body, so these may be followed, though only to the same origin, since the address and body carry
// the player's data.
TEST_F(DeliveryTest, RedirectsNeverTurnAPostIntoAGetNorLoseTheBatch) {
  auto settings = collector.Settings();
  settings.gameAnalyticsEndpoint.clear();
  Configure(settings);
  const std::string here = collector.origin() + "/mp/collect?measurement_id=" +
                           support::AnalyticsCollector::kMeasurementId +
                           "&api_secret=" + support::AnalyticsCollector::kApiSecret;
  const std::string elsewhere = "http://localhost:" + std::to_string(collector.port()) +
                                "/mp/collect?measurement_id=x&api_secret=y";
  struct Case {
    int status;
    std::string location;
    bool followed;  // the same POST went on at once
  } cases[] = {
      {301, here, false},  // would become a GET
      {302, here, false},
      {303, here, false},
      {307, here, true},  // same scheme and host: the POST is repeated there
      {308,
       "/mp/collect?measurement_id=" + std::string(support::AnalyticsCollector::kMeasurementId) +
           "&api_secret=" + support::AnalyticsCollector::kApiSecret,
       true},                   // relative to the same origin
      {307, elsewhere, false},  // another host: not followed
  };
  auto& delivery = world->Service<AnalyticsDelivery>();
  // The number of the next event to log. Each case adds two new ones, so the six cases give the
  // labels 0 to 11, and the final check shows that no case lost, repeated or reordered any.
  int logged = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.location);
    const int requestsBefore = collector.requests("google_analytics");
    const std::uint64_t deliveredBefore = delivery.delivered(AnalyticsService::GoogleAnalytics);
    collector.Script({{c.status, "", c.location}});
    LogEvents(logged, logged + 2);
    logged += 2;
    clock += 400;  // past any back-off of an earlier case
    if (c.followed) {
      ASSERT_TRUE(StepUntil([&] {
        return delivery.delivered(AnalyticsService::GoogleAnalytics) == deliveredBefore + 2;
      }));
      // Two requests: the one answered with the redirect and the same POST at its target.
      EXPECT_EQ(collector.requests("google_analytics"), requestsBefore + 2);
    } else {
      // Kept: answered, not counted, and sent again (whole) after the back-off.
      ASSERT_TRUE(StepUntil([&] {
        return collector.requests("google_analytics") == requestsBefore + 1 &&
               world->Service<engine::Http>().Pending() == 0;
      }));
      Step(3);
      EXPECT_EQ(delivery.delivered(AnalyticsService::GoogleAnalytics), deliveredBefore);
      // The batch is still stored, so it would survive the end of the program as well, not just
      // the back-off.
      EXPECT_EQ(Queued("google_analytics"), 2);
      clock += 400;
      ASSERT_TRUE(StepUntil([&] {
        return delivery.delivered(AnalyticsService::GoogleAnalytics) == deliveredBefore + 2;
      }));
      // The count covers the whole run so far. 307 appears twice in the table, but only the one to
      // another host may leave this line: had the followed one logged it too, the count would be
      // 2.
      EXPECT_EQ(Mentions("Analytics: google_analytics answered the upload with a redirect (HTTP " +
                         std::to_string(c.status)),
                1);
    }
  }
  EXPECT_EQ(Received("google_analytics"), Labels(0, logged));
  EXPECT_EQ(collector.otherMethods(), 0);
  // Secrets in a Location are masked like everywhere else.
  for (const std::string& line : logs->texts())
    EXPECT_EQ(line.find(support::AnalyticsCollector::kApiSecret), std::string::npos) << line;
}

// The times are the largest and smallest 64-bit signed values, one beyond them, zero, and the
// start of the year 2100. Each could overflow or shift the events far away if the difference to
// the device's clock were simply applied.
TEST_F(DeliveryTest, AnImplausibleServerTimeIsIgnoredWithOneLine) {
  for (const std::string serverTs :
       {"9223372036854775807", "-9223372036854775808", "18446744073709551615", "0", "4102444800"}) {
    SCOPED_TRACE(serverTs);
    // A new world for each value, so that the init call is made again and reads the answer set
    // below. The collector lives on, which is why the events already received are counted first.
    support::TestWorld::Relaunch();
    const std::size_t before = collector.events("gameanalytics").size();
    collector.SetInitAnswer(R"({"enabled":true,"server_ts":)" + serverTs + "}");
    auto settings = collector.Settings();
    settings.googleAnalyticsEndpoint.clear();
    Configure(settings);
    LogEvents(0, 1);
    // (What the last launch left unacknowledged may come again: at least once.)
    ASSERT_TRUE(StepUntil([&] { return collector.events("gameanalytics").size() >= before + 2; }));
    // The run before was not ended, so its "session_end" may be among these events too. The wall
    // clock stands still throughout this test, so it carries the same time as the others.
    for (std::size_t i = before; i < collector.events("gameanalytics").size(); ++i)
      EXPECT_EQ(collector.events("gameanalytics")[i].body["client_ts"], wallMs / 1000);
    EXPECT_EQ(logs->Count("Analytics: gameanalytics gave the server time " + serverTs +
                          ", which is not a plausible present; the device's clock is kept"),
              1);
  }
}

// The header asks for 10^12 seconds. After 3599 s nothing may have been sent, after 3601 s the
// second request has to be there, so the wait taken lies at about 3600.
TEST_F(DeliveryTest, RetryAfterIsCappedAtAnHourAndTheQuitStillSends) {
  auto settings = collector.Settings();
  settings.gameAnalyticsEndpoint.clear();
  Configure(settings);
  auto& delivery = world->Service<AnalyticsDelivery>();
  auto& http = world->Service<engine::Http>();
  collector.Script({{503, "1000000000000"}, {503, "1000000000000"}});
  LogEvents(0, 2);
  ASSERT_TRUE(StepUntil(
      [&] { return collector.requests("google_analytics") == 1 && http.Pending() == 0; }));
  clock += 3599;
  Step(5);
  EXPECT_EQ(collector.requests("google_analytics"), 1);
  clock += 2;  // an hour and a second
  ASSERT_TRUE(StepUntil(
      [&] { return collector.requests("google_analytics") == 2 && http.Pending() == 0; }));
  Step(3);
  // Waiting an hour again; the quit sends what waits all the same.
  LogEvents(2, 3);
  // Sends at once although the clock has not moved: the two events refused twice and the one just
  // logged. The script is used up by then, so the request is accepted and all three count as
  // delivered.
  delivery.FinishOnQuit();
  EXPECT_EQ(delivery.delivered(AnalyticsService::GoogleAnalytics), 3u);
  EXPECT_EQ(Received("google_analytics"), Labels(0, 3));
}

TEST_F(DeliveryTest, EventsOlderThanSeventyTwoHoursAreDroppedWithOneCountedLine) {
  collector.Stop();
  auto settings = collector.Settings();
  settings.gameAnalyticsEndpoint.clear();
  Configure(settings);
  LogEvents(0, 3);
  ASSERT_TRUE(StepUntil([&] { return Mentions("google_analytics upload failed (") == 1; }));
  // One second more than 72 hours. Events 0 to 2 were queued before the jump and are now too old;
  // 3 and 4 are queued after it and must still be sent. The back-off runs on the other clock and
  // is moved separately below.
  wallMs += 72LL * 3600 * 1000 + 1000;  // the player came back three days later
  LogEvents(3, 5);
  collector.Restart();
  clock += 400;
  ASSERT_TRUE(StepUntil([&] { return collector.events("google_analytics").size() == 2; }));
  EXPECT_EQ(Received("google_analytics"), Labels(3, 5));
  EXPECT_EQ(logs->Count("Analytics: dropped 3 google_analytics events queued more than 72 hours "
                        "ago, which the service would file under the wrong time"),
            1);
  ASSERT_TRUE(StepUntil([&] { return Queued("google_analytics") == 0; }));
}

// A user property that breaks a rule is left out and reported, while the event and the other
// properties still go. The whole object is compared below, so a refused property that slipped
// through would fail the test.
TEST_F(DeliveryTest, UserPropertiesGoWithTheEventsWithinTheirLimits) {
  auto settings = collector.Settings();
  settings.gameAnalyticsEndpoint.clear();
  Configure(settings);
  auto& ga4 = world->Service<engine::services::GoogleAnalytics>();
  ga4.SetUserProperty("UDID", "0123456789abcdef0123456789abcdef");
  ga4.SetUserProperty("DateInstalled", "2025-01-01");
  ga4.SetUserProperty("DateInstalled", "2025-01-02");  // the last value is sent
  ga4.SetUserProperty("user_id", "7");                 // reserved
  ga4.SetUserProperty("LongOne", std::string(40, 'x'));
  LogEvents(0, 1);
  ASSERT_TRUE(StepUntil([&] { return collector.events("google_analytics").size() == 1; }));
  EXPECT_TRUE(collector.violations().empty()) << collector.violations().front();
  EXPECT_EQ(collector.lastUserProperties(),
            Json({{"UDID", {{"value", "0123456789abcdef0123456789abcdef"}}},
                  {"DateInstalled", {{"value", "2025-01-02"}}}}));
  EXPECT_EQ(Mentions("Analytics: not sending a google_analytics event: the user property name "
                     "'user_id' is reserved"),
            1);
  EXPECT_EQ(Mentions("the user property 'LongOne' is longer than 36 characters"), 1);
}

// With validation on, the batches go to the validation address, which the collector counts apart
// as google_analytics_debug. They count as delivered once answered, even when the answer lists a
// problem: findings are logged and do not cause a retry.
TEST_F(DeliveryTest, TheValidationServerChecksEveryBatchAndItsFindingsAreLogged) {
  auto settings = collector.Settings();
  settings.gameAnalyticsEndpoint.clear();
  settings.googleAnalyticsValidate = true;
  Configure(settings);
  auto& delivery = world->Service<AnalyticsDelivery>();
  LogEvents(0, 2);
  ASSERT_TRUE(
      StepUntil([&] { return delivery.delivered(AnalyticsService::GoogleAnalytics) == 2; }));
  EXPECT_TRUE(logs->Contains("Analytics: google_analytics validation server: 2 events valid"));
  // What the server is to complain about in its next answer. The log line is put together from the
  // three fields, as path, description and code.
  collector.ScriptValidation({{"fieldPath", "events[0].params.label"},
                              {"description", "Value is too long."},
                              {"validationCode", "VALUE_INVALID"}});
  LogEvents(2, 3);
  clock += 10;
  ASSERT_TRUE(
      StepUntil([&] { return delivery.delivered(AnalyticsService::GoogleAnalytics) == 3; }));
  EXPECT_TRUE(
      logs->Contains("Analytics: google_analytics validation server: "
                     "events[0].params.label: Value is too long. (VALUE_INVALID)"));
  // Nothing reached the collection itself.
  EXPECT_EQ(collector.requests("google_analytics_debug"), 2);
  EXPECT_EQ(collector.requests("google_analytics"), 0);
  EXPECT_TRUE(collector.events().empty());
}

// The wall clock gives all the numbers checked below: 30 s in front, 100 s in the background, then
// 5 s in front. The delivery's clock is not moved at all, so what is sent after the first batch is
// sent because of the pause or the quit.
TEST_F(DeliveryTest, PauseSendsAtOnceEndsTheSessionAndResumeStartsANewOne) {
  auto settings = collector.Settings();
  settings.batchIntervalSeconds = 1000;  // before then only a pause or the quit sends
  world->CreateObject("Analytics").AddComponent<engine::services::AnalyticsFlusher>();
  Configure(settings);
  auto& recorder = world->Service<AnalyticsRecorder>();
  auto& delivery = world->Service<AnalyticsDelivery>();
  const std::int64_t start = wallMs;
  LogEvents(0, 2);  // the first batch goes at once
  ASSERT_TRUE(StepUntil([&] {
    return Received("google_analytics").size() == 2 && Received("gameanalytics").size() == 2;
  }));
  wallMs += 30'000;
  LogEvents(2, 4);
  Step(10);
  EXPECT_EQ(Received("google_analytics").size(), 2u);  // waiting for the interval
  world->SetApplicationPaused(true);
  recorder.Flush();  // the writer has taken the pause in
  // In the background no frame is stepped; the uploads go on all the same.
  ASSERT_TRUE(StepUntil(
      [&] {
        // Six for GameAnalytics: "user", four design events and the "session_end" that the pause
        // adds.
        return Received("google_analytics").size() == 4 &&
               collector.events("gameanalytics").size() == 6;
      },
      /*suspended=*/true));
  wallMs += 100'000;  // in the background
  world->SetApplicationPaused(false);
  recorder.Flush();
  wallMs += 5'000;
  LogEvents(4, 5);
  delivery.FinishOnQuit();
  EXPECT_TRUE(collector.violations().empty()) << collector.violations().front();

  // GameAnalytics: a session from the start to the pause, and one from the resume to the quit.
  std::vector<std::string> kinds;
  for (const auto& e : collector.events("gameanalytics")) {
    const std::string category = e.body["category"];
    kinds.push_back(category == "design" ? std::string(e.body["event_id"]) : category);
    if (category == "session_end") kinds.back() += " " + e.body["length"].dump();
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"user", "LevelStarted:LevelId:0",
                                             "LevelStarted:LevelId:1", "LevelStarted:LevelId:2",
                                             "LevelStarted:LevelId:3", "session_end 30", "user",
                                             "LevelStarted:LevelId:4", "session_end 5"}));
  const auto ga = collector.events("gameanalytics");
  ASSERT_EQ(ga.size(), 9u);
  // The first six events, 0 to 5, belong to the session before the pause and the last three to the
  // one after it. Comparing each with event 0 has to give true exactly for i < 6.
  for (std::size_t i = 1; i < ga.size(); ++i)
    EXPECT_EQ(ga[i].body["session_id"] == ga[0].body["session_id"], i < 6) << i;
  EXPECT_EQ(ga[8].body["session_id"], ga[6].body["session_id"]);
  EXPECT_EQ(ga[0].body["session_num"], 1);
  EXPECT_EQ(ga[6].body["session_num"], 2);
  // Their times are on the collector's clock (from its init answer), the device's 2027 clock
  // notwithstanding: the first batch, built before the answer, was built again.
  const auto serverTs = support::AnalyticsCollector::kServerTs;
  // The times are the server's time plus what has passed on the device since: 30 s at the pause,
  // and 30 + 100 + 5 = 135 s at the quit. The time in the background counts here, though not in
  // the length of either session.
  EXPECT_EQ(ga[0].body["client_ts"], serverTs);
  EXPECT_EQ(ga[5].body["client_ts"], serverTs + 30);
  EXPECT_EQ(ga[8].body["client_ts"], serverTs + 135);

  // Google Analytics: one session id for the run, from its start; the engagement is the time in
  // front since the previous event, at least 1 ms.
  std::vector<std::int64_t> engagement;
  for (const auto& e : collector.events("google_analytics")) {
    EXPECT_EQ(e.body["params"]["session_id"], start / 1000);
    engagement.push_back(e.body["params"]["engagement_time_msec"]);
  }
  EXPECT_EQ(engagement, (std::vector<std::int64_t>{1, 1, 30'000, 1, 5'000}));

  // The second launch's session follows the two of the first, not the launch count (2).
  support::TestWorld::Relaunch();
  settings.sessionNumber = 2;
  Configure(settings);
  LogEvents(0, 1);
  // The nine events of the first launch, then "user" and one design event. That launch ended its
  // session when it quit, so no "session_end" comes before them.
  ASSERT_TRUE(StepUntil([&] { return collector.events("gameanalytics").size() == 11; }));
  EXPECT_EQ(collector.events("gameanalytics")[9].body["category"], "user");
  EXPECT_EQ(collector.events("gameanalytics")[9].body["session_num"], 3);
}

// Each event once (its first arrival): a batch sent before a relaunch may come again.
std::vector<support::AnalyticsCollector::Event> Unique(
    const std::vector<support::AnalyticsCollector::Event>& events) {
  std::vector<support::AnalyticsCollector::Event> out;
  std::set<std::string> seen;
  // insert reports whether the id was new, so a repeated event is dropped and the others keep the
  // order of their first arrival, which the tests compare.
  for (const auto& e : events)
    if (seen.insert(e.id).second) out.push_back(e);
  return out;
}

// GameAnalytics' events of the collector, each as its kind (the design id for a design).
std::vector<std::string> Kinds(const std::vector<support::AnalyticsCollector::Event>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) {
    const std::string category = e.body["category"];
    if (category == "design" || category == "progression") {
      out.push_back(e.body["event_id"]);
      // Added only if the event has the field, so a number where none belongs shows up as a
      // difference: the third attempt at level 1 reads "Complete:1 #3", a start just "Start:1".
      // The length is added to a "session_end" in the same way.
      if (e.body.contains("attempt_num")) out.back() += " #" + e.body["attempt_num"].dump();
    } else {
      out.push_back(category);
      if (category == "session_end") out.back() += " " + e.body["length"].dump();
    }
  }
  return out;
}

// The length has to come from what was stored during the killed run, since nothing was told of its
// end. The last event came 40 s after the start, so the session is 40 s long, no matter how long
// the game then stayed closed.
TEST_F(DeliveryTest, AKilledRunsSessionEndsAtTheNextLaunchWithItsLength) {
  auto settings = collector.Settings();
  settings.googleAnalyticsEndpoint.clear();
  Configure(settings);
  LogEvents(0, 1);
  wallMs += 40'000;
  LogEvents(1, 2);
  ASSERT_TRUE(StepUntil([&] { return Unique(collector.events("gameanalytics")).size() == 3; }));
  // The id of the run that is about to be cut off; the "session_end" sent by the next launch must
  // carry this one and not the id of its own session.
  const std::string killed = collector.events("gameanalytics")[0].body["session_id"];
  // Killed: no quit, no session end. The next launch, much later, ends it first.
  support::TestWorld::Relaunch();
  wallMs += 1'000'000;
  Configure(settings);
  LogEvents(2, 3);
  ASSERT_TRUE(StepUntil([&] { return Unique(collector.events("gameanalytics")).size() == 6; }))
      << testing::PrintToString(Kinds(collector.events("gameanalytics")));
  EXPECT_TRUE(collector.violations().empty()) << collector.violations().front();
  const auto ga = Unique(collector.events("gameanalytics"));
  EXPECT_EQ(Kinds(ga),
            (std::vector<std::string>{"user", "LevelStarted:LevelId:0", "LevelStarted:LevelId:1",
                                      "session_end 40", "user", "LevelStarted:LevelId:2"}));
  EXPECT_EQ(ga[3].body["session_id"], killed);
  EXPECT_EQ(ga[3].body["session_num"], ga[0].body["session_num"]);
  // It ended at its last event, 1000 s before this launch began.
  EXPECT_EQ(
      ga[4].body["client_ts"].get<std::int64_t>() - ga[3].body["client_ts"].get<std::int64_t>(),
      1000);
  EXPECT_NE(ga[4].body["session_id"], killed);
  // A run that quit cleanly leaves nothing to end.
  world->Service<AnalyticsDelivery>().FinishOnQuit();
  support::TestWorld::Relaunch();
  Configure(settings);
  LogEvents(3, 4);
  // Six events from before, then the "session_end" of the clean quit, "user" and one design event.
  // A second end for the same session would push the others back and break the checks by index
  // below.
  ASSERT_TRUE(StepUntil([&] { return Unique(collector.events("gameanalytics")).size() == 9; }));
  EXPECT_EQ(Kinds(Unique(collector.events("gameanalytics"))).back(), "LevelStarted:LevelId:3");
  // The length is 0 because the wall clock was not moved during the second run.
  EXPECT_EQ(Kinds(Unique(collector.events("gameanalytics")))[6], "session_end 0");
  EXPECT_EQ(Kinds(Unique(collector.events("gameanalytics")))[7], "user");
}

TEST_F(DeliveryTest, ProgressionAttemptsAndCustomDimensionOneAreKeptAcrossLaunches) {
  auto settings = collector.Settings();
  settings.googleAnalyticsEndpoint.clear();
  using engine::services::ProgressionStatus;
  // Each call is a whole launch: a new world on the same stored data, the given calls, then a
  // clean quit. What the second launch knows of the first can only come from storage, as the
  // collector is the only other thing that lives on.
  auto launch = [&](const std::vector<std::pair<ProgressionStatus, std::string>>& calls,
                    const std::string& dimension) {
    support::TestWorld::Relaunch();
    Configure(settings);
    auto& ga = world->Service<engine::services::GameAnalytics>();
    // The list of allowed values is given before Initialize and the value itself after it. In the
    // first launch the "user" event has already been made by then, which is why ga[0] carries no
    // custom_01 while ga[1] does.
    ga.settings().customDimensions01 = {"ConfigVersion_0.1", "ConfigVersion_0.2"};
    ga.Initialize();
    if (!dimension.empty()) ga.SetCustomDimension01(dimension);
    for (const auto& [status, level] : calls) ga.NewProgressionEvent(status, level);
    world->Service<AnalyticsRecorder>().Flush();
    world->Service<AnalyticsDelivery>().FinishOnQuit();
  };
  launch({{ProgressionStatus::Start, "1"},
          {ProgressionStatus::Fail, "1"},
          {ProgressionStatus::Start, "1"},
          {ProgressionStatus::Fail, "1"}},
         "ConfigVersion_0.2");
  // The empty dimension means that SetCustomDimension01 is not called, so any value on this
  // launch's events was remembered. Level 1 failed twice in the first launch, so its Complete is
  // attempt 2 + 1 = 3; level 2 never failed and completes at attempt 1.
  launch({{ProgressionStatus::Start, "1"},
          {ProgressionStatus::Complete, "1"},
          {ProgressionStatus::Start, "2"},
          {ProgressionStatus::Complete, "2"}},
         "");
  EXPECT_TRUE(collector.violations().empty()) << collector.violations().front();
  const auto ga = collector.events("gameanalytics");
  // The Complete counts the Fails since the last Complete, over both launches, plus one; a
  // Fail or a Start carries no number.
  EXPECT_EQ(Kinds(ga),
            (std::vector<std::string>{"user", "Start:1", "Fail:1", "Start:1", "Fail:1",
                                      "session_end 0", "user", "Start:1", "Complete:1 #3",
                                      "Start:2", "Complete:2 #1", "session_end 0"}));
  // Dimension 01 set in the first launch is on the second launch's session start already.
  ASSERT_EQ(ga.size(), 12u);
  EXPECT_FALSE(ga[0].body.contains("custom_01"));
  EXPECT_EQ(ga[1].body["custom_01"], "ConfigVersion_0.2");
  EXPECT_EQ(ga[6].body["custom_01"], "ConfigVersion_0.2");
}

TEST_F(DeliveryTest, GameAnalyticsBodiesArePlainJsonWhenGzipIsOff) {
  auto settings = collector.Settings();
  settings.googleAnalyticsEndpoint.clear();
  settings.gameAnalyticsGzip = false;
  Configure(settings);
  LogEvents(0, 2);
  ASSERT_TRUE(StepUntil([&] { return collector.events("gameanalytics").size() == 3; }));
  EXPECT_TRUE(collector.violations().empty()) << collector.violations().front();
  // The request is looked at as it arrived. Without the header the body has to be readable as it
  // stands, and it is a JSON array because a batch is a list of events.
  const auto [headers, body] = collector.lastGameAnalyticsRequest();
  EXPECT_FALSE(headers.contains("content-encoding"));
  EXPECT_TRUE(Json::parse(body, nullptr, false).is_array()) << body;
}

// Several agents name more than one system, so the order of the checks matters. Android's also
// contains "Linux" and the iPhone's also "Mac OS X"; the more specific one has to win. Underscores
// in a version become dots, 17_1_2 giving 17.1.2, and an agent without a version gives 0.
TEST(GameAnalyticsPlatform, IsReadFromTheBrowsersUserAgentAsTheServicesClientDoes) {
  struct Case {
    std::string agent, platform, osVersion;
  } cases[] = {
      {"Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
       "Chrome/120.0 Mobile Safari/537.36",
       "android", "android 14"},
      {"Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36", "android", "android 10"},
      {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_1_2 like Mac OS X) AppleWebKit/605.1.15", "ios",
       "ios 17.1.2"},
      {"Mozilla/5.0 (iPad; CPU OS 16_6 like Mac OS X) AppleWebKit/605.1.15", "ios", "ios 16.6"},
      {"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36", "windows", "windows 10.0"},
      {"Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15", "mac_osx",
       "mac_osx 10.15.7"},
      {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36", "linux", "linux 0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::services::GameAnalyticsPlatform(c.agent),
              std::make_pair(c.platform, c.osVersion))
        << c.agent;
  // Natively the kernel says: "linux" and its release, in the collector's form.
  const auto [platform, version] = engine::services::GameAnalyticsPlatform("");
  EXPECT_EQ(platform, "linux");
  // The pattern allows at most three numbers and nothing after them, so a kernel release such as
  // 6.8.0-45-generic has to be cut to 6.8.0.
  EXPECT_TRUE(std::regex_match(version, std::regex(R"(linux [0-9]+(\.[0-9]+){0,2})"))) << version;
}

// The quit comes while the writer has been asked for a batch and its answer is not in yet. The end
// of the session is queued only now, so it must neither be missed because a request is already
// open nor go out twice.
TEST_F(DeliveryTest, TheQuitSendsTheSessionsEndWhileABatchRequestIsOnItsWay) {
  auto settings = collector.Settings();
  settings.batchIntervalSeconds = 1;
  Configure(settings);
  auto& delivery = world->Service<AnalyticsDelivery>();
  LogEvents(0, 2);
  // Waits until the delivery is idle as well, so that the request made by the single frame below
  // is the only one under way when the quit begins.
  ASSERT_TRUE(StepUntil([&] { return Received("gameanalytics").size() == 2 && delivery.idle(); }));
  clock += 2;  // the next (empty) batch is due: this frame asks the writer for it
  Step();
  delivery.FinishOnQuit();
  int ends = 0;
  for (const auto& e : collector.events("gameanalytics"))
    if (e.body["category"] == "session_end") ++ends;
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Queued("gameanalytics"), 0);
}

// The collector is stopped, so nothing leaves the queue except through the cap. Each service has
// its own five places; how many events the other one holds makes no difference.
TEST_F(DeliveryTest, TheCapDropsTheOldestDesignEventsFirstWithOneWarning) {
  collector.Stop();
  auto settings = collector.Settings();
  settings.maxQueuedEvents = 5;
  Configure(settings);
  LogEvents(0, 4);  // GameAnalytics: the session's start, then design events
  world->Service<engine::services::GameAnalytics>().NewProgressionEvent(
      engine::services::ProgressionStatus::Start, "1");
  LogEvents(4, 8);
  LogEvents(8, 9);
  ASSERT_TRUE(StepUntil([&] {
    return Mentions("Analytics: the google_analytics upload queue is full") > 0 &&
           Mentions("Analytics: the gameanalytics upload queue is full") > 0;
  }));
  // Four events and four more make eight, three too many. The ninth pushes out one more, number 3,
  // so that 4 to 8 remain.
  EXPECT_EQ(logs->Count("Analytics: the google_analytics upload queue is full (5 events or 5242880 "
                        "bytes); dropped 3 events, the oldest of the least needed kind first"),
            1);
  EXPECT_EQ(Queued("google_analytics"), 5);
  EXPECT_EQ(Queued("gameanalytics"), 5);
  collector.Restart();
  clock += 400;
  ASSERT_TRUE(StepUntil([&] {
    return collector.events("google_analytics").size() == 5 &&
           collector.events("gameanalytics").size() == 5;
  }));
  // Google Analytics has no kinds: the oldest went.
  EXPECT_EQ(Received("google_analytics"), Labels(4, 9));
  // GameAnalytics keeps the session's start and the progression; the oldest designs went.
  std::vector<std::string> kinds;
  for (const auto& e : collector.events("gameanalytics"))
    kinds.push_back(e.body["category"] == "design" ? std::string(e.body["event_id"])
                                                   : std::string(e.body["category"]));
  // Eleven events were queued: the start, the progression and nine designs. Six have to go, and
  // all six are taken from the designs, 0 to 5, although the "user" event is older than any of
  // them.
  EXPECT_EQ(kinds, (std::vector<std::string>{"user", "progression", "LevelStarted:LevelId:6",
                                             "LevelStarted:LevelId:7", "LevelStarted:LevelId:8"}));
}

TEST_F(DeliveryTest, EventsOutsideTheLimitsAreRecordedNotSentAndReportedOnce) {
  Configure();
  auto& ga4 = world->Service<engine::services::GoogleAnalytics>();
  const std::string longText(150, 'x');
  // The same event twice, because the message about it may come only once: a game that logs a bad
  // event in every frame must not fill the log.
  ga4.LogEvent("LogAppLaunchEvent", longText, "None", 0);
  ga4.LogEvent("LogAppLaunchEvent", longText, "None", 0);
  ga4.LogEvent("Fine", "a", "b", 1);
  auto& ga = world->Service<engine::services::GameAnalytics>();
  ga.Initialize();
  ga.NewDesignEvent("OpenStoreURL::None");
  ga.NewDesignEvent("Fine:Event");
  world->Service<AnalyticsRecorder>().Flush();
  ASSERT_TRUE(StepUntil([&] {
    return collector.events("google_analytics").size() == 1 &&
           Received("gameanalytics").size() == 1;
  }));
  EXPECT_EQ(logs->Count("Analytics: not sending a google_analytics event: the parameter 'action' "
                        "is longer than 100 characters (it stays in the record)"),
            1);
  EXPECT_EQ(Mentions("Analytics: not sending a gameanalytics event: the event id "
                     "'OpenStoreURL::None'"),
            1);
  // The record is a file apart from the upload queue and has no such limits: the 150 characters
  // have to be in it in full, although the event was not sent.
  std::ifstream record(
      world->Service<AnalyticsRecorder>().FilePath(AnalyticsService::GoogleAnalytics));
  std::string all((std::istreambuf_iterator<char>(record)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find(longText), std::string::npos);
}

TEST_F(DeliveryTest, SecretsNeverReachTheLogTheTraceOrTheRecord) {
  auto settings = collector.Settings();
  // One refusal for each service, so that the messages of both are among the lines searched.
  // Stopping the collector afterwards adds the messages for uploads that get no answer.
  collector.Script({{400, ""}, {400, ""}});
  Configure(settings);
  LogEvents(0, 2);
  ASSERT_TRUE(StepUntil([&] { return Mentions("refused an upload (HTTP 400)") == 2; }));
  collector.Stop();
  LogEvents(2, 3);
  clock += 10;
  ASSERT_TRUE(StepUntil([&] { return Mentions("upload failed (") > 0; }));
  // Copied before the relaunch, so that the lines of this run are searched too, whatever the new
  // world does with its log.
  std::vector<std::string> lines = logs->texts();
  // A malformed endpoint is named in its error line, masked.
  support::TestWorld::Relaunch();
  auto bad = settings;
  bad.googleAnalyticsEndpoint =
      std::string("ftp://host/") + support::AnalyticsCollector::kApiSecret;
  // Called on the service and not through the fixture's Configure, which would open trace.jsonl
  // again before the search below has read what the first run wrote there.
  world->Service<AnalyticsDelivery>().Configure(bad);
  EXPECT_EQ(Mentions("is not an http:// or https:// address; nothing is sent"), 1);
  world->Service<AnalyticsRecorder>().Flush();
  for (const std::string& line : logs->texts()) lines.push_back(line);
  for (const std::string secret :
       {support::AnalyticsCollector::kApiSecret, support::AnalyticsCollector::kSecretKey}) {
    for (const std::string& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    // Goes through everything the runs left on disk, whatever its name, so a file added later is
    // covered as well. The files are read as bytes, since the queue's database is not text.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(bytes.find(secret), std::string::npos) << entry.path();
    }
  }
}

// With both addresses empty the events still go through the clients and the recorder, but the
// queue's file must not even be created: nothing would ever empty it.
TEST_F(DeliveryTest, WithoutAnEndpointNothingIsQueued) {
  auto settings = collector.Settings();
  settings.googleAnalyticsEndpoint.clear();
  settings.gameAnalyticsEndpoint.clear();
  Configure(settings);
  EXPECT_FALSE(world->Service<AnalyticsDelivery>().configured());
  LogEvents(0, 3);
  Step(10);
  EXPECT_FALSE(
      std::filesystem::exists(world->app().persistentDataPath / "analytics" / "queue.sqlite"));
  EXPECT_TRUE(collector.events().empty());
}

}  // namespace
