/*
 * Runs RemoteConfig against a local HTTP server and a wall clock that moves only by hand, and
 * checks fetching, activation, throttling, caching and the stored state. A typical test points the
 * service at a route with Client, sets the body with Serve, steps frames in Fetch until the
 * completion has run, then activates and reads values. The server answers on its own threads, so
 * what its handlers share with a test is atomic or held under a mutex. Relaunch replaces the
 * world, so the tests call Client again after it to set the clock and address anew.
 */
#include "sdk/services/remote_config.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/media/file_io.h"
#include "engine/media/http.h"
#include "support/harness.h"

namespace {

using namespace std::chrono_literals;
using engine::services::FetchFailureReason;
using engine::services::FetchResult;
using engine::services::LastFetchStatus;
using engine::services::RemoteConfig;
using engine::services::ValueSource;
using engine::services::WallTime;

// A world, a manual wall clock and an HTTP server on 127.0.0.1 serving remote documents.
class RemoteConfigTest : public support::TestWorld {
 protected:
  // The routes are registered before the server listens, and the constructor returns only once it
  // is running, so a test can fetch at once.
  RemoteConfigTest() {
    server.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      // Counts the requests that really reach the source, which is how tests tell a cached, joined
      // or throttled fetch from a real one.
      ++configHits;
      std::lock_guard lock(docMutex);
      res.set_content(doc, "application/json");
    });
    // The error page carries a well-formed document, so only the status code can be the reason to
    // refuse it.
    server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content(R"({"ConfigVersion":"from-error-page"})", "application/json");
    });
    server.Get("/array", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"(["ConfigVersion","9"])", "application/json");
    });
    server.Get("/number", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("42", "application/json");
    });
    // The closing brace of the object is left out on purpose: the body is cut off after the value.
    server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"ConfigVersion": "9")", "application/json");
    });
    server.Get("/deep", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(DeepDocument(), "application/json");
    });
    server.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(PaddedDocument(1u << 20), "application/json");
    });
    server.Get("/oversize", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(PaddedDocument((1u << 20) + 1), "application/json");
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(slowMutex);
      // Holds the answer back for up to 3 s, far beyond the 0.3 s time-out used against this
      // route. The predicate also covers a release that came before the wait began.
      slowCv.wait_for(lock, 3s, [this] { return releaseSlow; });
      res.set_content(R"({"ConfigVersion":"late"})", "application/json");
    });
    // The system picks a free port, so test processes running side by side do not collide. Binding
    // before the thread starts means the port is known here.
    port = server.bind_to_any_port("127.0.0.1");
    listener = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
  }

  // The order matters: a waiting /slow handler is released first, so that stopping the server does
  // not have to sit out its 3 s; then the log capture goes before the world whose log it reads,
  // and the server stops last.
  ~RemoteConfigTest() override {
    {
      // The flag changes under the mutex, so a handler cannot test it, miss the notification and
      // then go to sleep.
      std::lock_guard lock(slowMutex);
      releaseSlow = true;
    }
    slowCv.notify_all();
    logs.reset();
    world.reset();  // the client goes first, so no transfer outlives the server
    server.stop();
    listener.join();
  }

  // About 100 KB: one member nested 50,000 arrays deep.
  static std::string DeepDocument() {
    // The size stays far below the 1 MiB limit, so a refusal must come from the nesting and not
    // from the length.
    return R"({"ConfigVersion":"deep","Deep":)" + std::string(50000, '[') +
           std::string(50000, ']') + "}";
  }

  // {"ConfigVersion":"big","Pad":"xxx..."} of exactly `size` bytes.
  static std::string PaddedDocument(std::size_t size) {
    // The head is 30 bytes and the tail 2, so a size of 1,048,576 gets 1,048,544 letters of
    // padding. A size below 32 would wrap the unsigned subtraction.
    std::string head = R"({"ConfigVersion":"big","Pad":")";
    std::string tail = "\"}";
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

  void Serve(std::string body) {
    // A handler may be reading the document on a server thread at this moment.
    std::lock_guard lock(docMutex);
    doc = std::move(body);
  }

  // The world's client on the manual clock, fetching `url`.
  RemoteConfig& Client(const std::string& url = {}) {
    auto& rc = world->Service<RemoteConfig>();
    // The clock reads the fixture's field at each call, so a test moves time just by changing now,
    // with no need to set the clock again.
    rc.SetClock([this] { return now; });
    // Starts from the current settings, so a second call on the same world changes the address and
    // leaves the other settings as they were.
    auto s = rc.settings();
    s.url = url.empty() ? Url("/config") : url;
    rc.Configure(s);
    return rc;
  }

  // Starts a fetch and steps frames until its completion ran (or 5 s of wall time passed).
  FetchResult Fetch(RemoteConfig& rc, std::chrono::seconds cacheExpiration = 0s) {
    std::optional<FetchResult> seen;
    // Counted apart from the result, because a completion that ran twice would leave the same
    // value behind.
    int calls = 0;
    rc.FetchAsync(cacheExpiration, [&](const FetchResult& r) {
      seen = r;
      ++calls;
    });
    EXPECT_FALSE(seen.has_value()) << "the completion must not run inside FetchAsync";
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!seen && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(1ms);
    }
    // A few frames more give a wrongly repeated completion the chance to show up in the count.
    Step(3);
    EXPECT_EQ(calls, 1);
    // On a time-out the count check has already failed; the stand-by result keeps the caller from
    // reading an empty optional.
    return seen.value_or(FetchResult{true, false, "no completion"});
  }

  // Fetches and activates `body`; the clock moves on an hour so the throttle stays out of it.
  void FetchAndActivate(RemoteConfig& rc, std::string body) {
    Serve(std::move(body));
    auto r = Fetch(rc);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_FALSE(r.faulted) << r.error;
    ASSERT_TRUE(rc.Activate());
    // The throttle window is 60 minutes: a fetch at 00:00 is outside it when the next one starts
    // at 01:01.
    now += 61min;
  }

  httplib::Server server;
  std::thread listener;
  int port = 0;
  // Guards doc, which the test writes and the /config handler reads.
  std::mutex docMutex;
  std::string doc = "{}";
  std::atomic<int> configHits{0};
  // Guards releaseSlow and pairs with slowCv.
  std::mutex slowMutex;
  std::condition_variable slowCv;
  bool releaseSlow = false;
  // A fixed start makes expected times exact. The field belongs to the fixture and not to the
  // world, so time carries on across Relaunch.
  WallTime now = WallTime(std::chrono::sys_days(std::chrono::year(2024) / 5 / 1));
};

TEST_F(RemoteConfigTest, FetchThenActivateServesRemoteValuesOverDefaults) {
  auto& rc = Client();
  rc.SetDefaults({{"ConfigVersion", std::string("0.1")},
                  {"MaxContinueAmount", std::int64_t{1}},
                  {"IsRateUsEnabled", true}});
  // The document mixes text, number, boolean, object and null to show how each is turned into
  // text. IsRateUsEnabled is absent, so its default must show through.
  Serve(R"({"ConfigVersion":"0.2","MaxContinueAmount":3,"IsAdsEnabled":false,
            "Settings":{"speed":1.5},"Gone":null})");
  EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Pending) << "nothing fetched yet";

  auto r = Fetch(rc);
  ASSERT_FALSE(r.faulted) << r.error;
  EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
  // Invalid is the reason reported when there was no failure.
  EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Invalid);
  EXPECT_EQ(rc.Info().fetchTime, now);
  // Fetched, not yet active.
  EXPECT_EQ(rc.GetValue("ConfigVersion").StringValue(), "0.1");
  EXPECT_EQ(rc.GetValue("ConfigVersion").source(), ValueSource::Default);

  ASSERT_TRUE(rc.Activate());
  // Activation uses up the fetched set, so a second call without a new fetch reports false.
  EXPECT_FALSE(rc.Activate()) << "nothing newer to activate";
  EXPECT_EQ(rc.GetValue("ConfigVersion").StringValue(), "0.2");
  EXPECT_EQ(rc.GetValue("ConfigVersion").source(), ValueSource::Remote);
  EXPECT_EQ(rc.GetValue("MaxContinueAmount").StringValue(), "3");
  // The ok flag tells a genuine false from a text that could not be read as a boolean.
  auto ads = rc.GetValue("IsAdsEnabled").BooleanValue();
  EXPECT_TRUE(ads.ok);
  EXPECT_FALSE(ads.value);
  // A nested object is served as its compact JSON text.
  EXPECT_EQ(rc.GetValue("Settings").StringValue(), R"({"speed":1.5})");
  EXPECT_EQ(rc.GetValue("IsRateUsEnabled").StringValue(), "true");
  EXPECT_EQ(rc.GetValue("IsRateUsEnabled").source(), ValueSource::Default);
  // A null member is treated like a missing one: with no default either, the source is Static.
  EXPECT_EQ(rc.GetValue("Gone").source(), ValueSource::Static);
  EXPECT_EQ(rc.GetValue("Unknown").StringValue(), "");
  EXPECT_EQ(rc.GetValue("Unknown").source(), ValueSource::Static);
}

TEST_F(RemoteConfigTest, FailedFetchesEndAsErrorAndKeepStoredValues) {
  struct Case {
    const char* name;
    std::string url;
    float timeoutSeconds;
  };
  const auto deepFile = dir.path() / "deep.json";
  // An empty string from WriteFileReplacing means success; otherwise it holds the error.
  ASSERT_TRUE(engine::WriteFileReplacing(deepFile, DeepDocument()).empty());
  const std::vector<Case> cases = {
      {"HTTP 500", Url("/status/500"), 10},
      {"HTTP 404", Url("/status/404"), 10},
      {"time-out", Url("/slow"), 0.3f},
      {"body over 1 MiB", Url("/oversize"), 10},
      {"JSON array", Url("/array"), 10},
      {"JSON number", Url("/number"), 10},
      {"malformed JSON", Url("/broken"), 10},
      {"nested 50,000 deep", Url("/deep"), 10},
      {"nested 50,000 deep, from a file", "file://" + deepFile.string(), 10},
      {"nobody listening", "http://127.0.0.1:1/config", 10},
      {"missing file", "file:///nonexistent/remote_config.json", 10},
      {"unsupported scheme", "ftp://127.0.0.1/config", 10},
  };
  auto& rc = Client();
  // From here 0.2 is active and 0.3 is fetched but waiting, so the loop can check that a failure
  // disturbs neither.
  FetchAndActivate(rc, R"({"ConfigVersion":"0.2"})");
  // A fetched but not yet active set must survive the failures too.
  Serve(R"({"ConfigVersion":"0.3"})");
  ASSERT_FALSE(Fetch(rc).faulted);
  // Taken before the clock moves on, since this is the time of the last successful fetch, which
  // failures must not overwrite.
  WallTime lastSuccess = now;
  now += 61min;

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = rc.settings();
    s.url = c.url;
    s.timeoutSeconds = c.timeoutSeconds;
    rc.Configure(s);
    // Limits the log check below to the lines of this case.
    logs->Clear();
    auto r = Fetch(rc);
    EXPECT_TRUE(r.faulted);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(rc.Info().fetchTime, lastSuccess);
    EXPECT_EQ(rc.GetValue("ConfigVersion").StringValue(), "0.2");
    // A failed fetch is an ordinary event for the game, so it may be logged, but not at the Error
    // level.
    for (const auto& line : logs->lines())
      EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    // Puts each case in a window of its own. Without it the run of twelve cases could end as
    // Throttled instead of Error.
    now += 61min;
  }
  ASSERT_TRUE(rc.Activate()) << "the earlier fetched set is still there";
  EXPECT_EQ(rc.GetValue("ConfigVersion").StringValue(), "0.3");
}

TEST_F(RemoteConfigTest, DocumentOfExactlyTheLimitIsAccepted) {
  // The limit is inclusive: 1,048,576 bytes pass here, while one byte more is refused in the
  // failure cases.
  auto& rc = Client(Url("/exact"));
  auto r = Fetch(rc);
  ASSERT_FALSE(r.faulted) << r.error;
  rc.Activate();
  EXPECT_EQ(rc.GetValue("ConfigVersion").StringValue(), "big");
}

TEST_F(RemoteConfigTest, SixthFetchWithinAnHourIsThrottledAcrossRelaunchesUntilTheWindowPasses) {
  WallTime first = now;
  {
    auto& rc = Client();
    // The fetches fall at minutes 0, 5, 10, 15 and 20, and the clock stands at 25 when the sixth
    // is tried.
    for (int i = 0; i < 5; ++i) {
      ASSERT_FALSE(Fetch(rc).faulted) << "fetch " << i;
      now += 5min;
    }
    auto r = Fetch(rc);
    EXPECT_TRUE(r.faulted);
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    // The window slides: the throttle ends when the oldest of the five fetches is an hour old, not
    // an hour after the refusal.
    EXPECT_EQ(rc.Info().throttledEndTime, first + 60min);
    EXPECT_EQ(configHits.load(), 5) << "a throttled fetch does not reach the source";
  }

  Relaunch();
  now = first + 59min;
  {
    auto& rc = Client();
    // Read before any fetch in this launch, so the reason can only come from the stored state.
    EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_TRUE(Fetch(rc).faulted) << "the count is remembered across launches";
    EXPECT_EQ(configHits.load(), 5);

    // At minute 60 the fetches of minutes 5, 10, 15 and 20 remain, which leaves room for one. The
    // refused tries at 25 and 59 must not count, or this one would be refused too.
    now = first + 60min;  // the first fetch leaves the window: one fetch is allowed again
    auto r = Fetch(rc);
    EXPECT_FALSE(r.faulted) << r.error;
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(configHits.load(), 6);
    EXPECT_TRUE(Fetch(rc).faulted) << "the second one is still inside the window";
  }
}

TEST_F(RemoteConfigTest, FreshCacheAnswersWithoutTheSourceAndCountsNoFetch) {
  auto& rc = Client();
  Serve(R"({"ConfigVersion":"0.2"})");
  ASSERT_FALSE(Fetch(rc).faulted);
  WallTime fetchedAt = now;
  for (int i = 0; i < 10; ++i) {
    // The cached set is 1 to 10 minutes old in these rounds, well within the hour that is asked
    // for.
    now += 1min;
    auto r = Fetch(rc, std::chrono::hours(1));
    EXPECT_FALSE(r.faulted) << r.error;
  }
  EXPECT_EQ(configHits.load(), 1);
  EXPECT_EQ(rc.Info().fetchTime, fetchedAt);
  // An expired (or zero) cache goes to the source.
  ASSERT_FALSE(Fetch(rc, 0s).faulted);
  // Had the ten cached answers counted as fetches, the throttle would have refused this one.
  EXPECT_EQ(configHits.load(), 2);
}

TEST_F(RemoteConfigTest, FetchesStartedWhileOneIsUnderWayJoinIt) {
  auto& rc = Client();
  Serve(R"({"ConfigVersion":"0.2"})");
  // All three calls are made before the first frame, so the later two find the first still under
  // way. Each completion must run, yet the source is asked once.
  int done = 0;
  for (int i = 0; i < 3; ++i)
    rc.FetchAsync(0s, [&](const FetchResult& r) {
      EXPECT_FALSE(r.faulted);
      ++done;
    });
  EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Pending);
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (done < 3 && std::chrono::steady_clock::now() < deadline) {
    Step();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(done, 3);
  EXPECT_EQ(configHits.load(), 1);
}

TEST_F(RemoteConfigTest, FetchWhoseTransferIsCancelledEndsAsAFailureAndTheNextOneWorks) {
  auto& rc = Client(Url("/slow"));
  std::optional<FetchResult> seen;
  // The /slow route keeps the transfer open, so it cannot finish by itself before it is cancelled.
  rc.FetchAsync(0s, [&](const FetchResult& r) { seen = r; });
  Step();
  world->Service<engine::Http>().CancelAll();
  Step();
  // The completion arrives in the frame after the cancellation, without waiting for the server's
  // answer.
  ASSERT_TRUE(seen.has_value());
  EXPECT_TRUE(seen->faulted);
  EXPECT_TRUE(seen->cancelled);
  EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Failure);
  // Info has no separate reason for a cancellation; only the result's cancelled flag tells it from
  // other errors.
  EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Error);

  Client(Url("/config"));
  Serve(R"({"ConfigVersion":"0.2"})");
  auto r = Fetch(rc);
  EXPECT_FALSE(r.faulted) << r.error;
}

TEST_F(RemoteConfigTest, ActivatedAndFetchedSetsSurviveARelaunch) {
  {
    auto& rc = Client();
    FetchAndActivate(rc, R"({"ConfigVersion":"0.2","MaxContinueAmount":"4"})");
    Serve(R"({"ConfigVersion":"0.3"})");
    ASSERT_FALSE(Fetch(rc).faulted);
  }
  // The clock has not moved since the last fetch, so this is still its time.
  WallTime fetchedAt = now;
  Relaunch();
  auto& rc = Client();
  EXPECT_EQ(rc.GetValue("ConfigVersion").StringValue(), "0.2");
  EXPECT_EQ(rc.GetValue("MaxContinueAmount").StringValue(), "4");
  EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(rc.Info().fetchTime, fetchedAt);
  ASSERT_TRUE(rc.Activate()) << "the fetched set was kept for a later activation";
  EXPECT_EQ(rc.GetValue("ConfigVersion").StringValue(), "0.3");
  // Activation replaces the whole set and does not merge: the 0.3 document lacks this key, so the
  // old "4" must be gone. Defaults were not set in this launch, which leaves Static.
  EXPECT_EQ(rc.GetValue("MaxContinueAmount").source(), ValueSource::Static);
  EXPECT_TRUE(logs->lines().empty());
}

TEST_F(RemoteConfigTest, AStateThatCannotBeStoredIsReportedInTheLog) {
  auto& rc = Client();
  // A folder that is not empty where the state file belongs: no write can replace it.
  std::filesystem::create_directories(rc.statePath() / "in the way");
  FetchAndActivate(rc, R"({"ConfigVersion":"0.2"})");
  EXPECT_EQ(rc.GetValue("ConfigVersion").StringValue(), "0.2") << "the values are in use";
  // rfind with position 0 matches only at the start of the line, so the message must begin with
  // this text.
  auto reported = [&] {
    for (const auto& line : logs->lines())
      if (line.level == engine::LogLevel::Error &&
          line.text.rfind("RemoteConfig: cannot store the fetched values: ", 0) == 0)
        return true;
    return false;
  };
  // The state is written off the main thread; its failure reaches the log in a later frame.
  for (int i = 0; i < 500 && !reported(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Step();
  }
  EXPECT_TRUE(reported());
}

TEST_F(RemoteConfigTest, CorruptCacheIsIgnoredWithOneErrorLine) {
  // Most entries are complete states with a single flaw, so each one exercises its own check. The
  // last is valid but for an extra member nested 100 deep, and 3.6e26 lies far beyond the 64-bit
  // range.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not JSON", "{\"version\": 1, \"fetch"},
      {"not an object", "[1, 2, 3]"},
      {"wrong field type", R"({"version":1,"lastSeq":"two","fetched":null,"activated":null,
          "info":{"lastFetchStatus":"Success","lastFetchFailureReason":"Invalid",
          "throttledEndTime":0,"fetchTime":0},"fetchAttempts":[]})"},
      {"value not a text", R"({"version":1,"lastSeq":1,"fetched":null,
          "activated":{"seq":1,"values":{"ConfigVersion":7}},
          "info":{"lastFetchStatus":"Success","lastFetchFailureReason":"Invalid",
          "throttledEndTime":0,"fetchTime":0},"fetchAttempts":[]})"},
      {"unknown status", R"({"version":1,"lastSeq":0,"fetched":null,"activated":null,
          "info":{"lastFetchStatus":"Done","lastFetchFailureReason":"Invalid",
          "throttledEndTime":0,"fetchTime":0},"fetchAttempts":[]})"},
      {"empty file", ""},
      {"version beyond an integer", R"({"version":3.6e26,"lastSeq":0,"fetched":null,
          "activated":null,"info":{"lastFetchStatus":"Success","lastFetchFailureReason":"Invalid",
          "throttledEndTime":0,"fetchTime":0},"fetchAttempts":[]})"},
      {"nested too deep", R"({"version":1,"lastSeq":0,"fetched":null,"activated":null,
          "info":{"lastFetchStatus":"Success","lastFetchFailureReason":"Invalid",
          "throttledEndTime":0,"fetchTime":0},"fetchAttempts":[],"x":)" +
                              std::string(100, '[') + std::string(100, ']') + "}"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    std::filesystem::path state;
    {
      auto& rc = Client();
      FetchAndActivate(rc, R"({"ConfigVersion":"0.2"})");
      state = rc.statePath();
    }
    // The old world must be gone before the file is overwritten, or it could still write its own
    // state over the damaged one. The service is asked for only afterwards, in Client, and then
    // meets the bad text.
    Relaunch();  // the file is damaged between two launches
    ASSERT_TRUE(engine::WriteFileReplacing(state, text).empty());
    auto& rc = Client();
    int errors = 0;
    for (const auto& line : logs->lines()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
    // Stops the test here when nothing was logged, since the next check reads the first line.
    ASSERT_FALSE(logs->lines().empty());
    EXPECT_NE(logs->lines()[0].text.find("RemoteConfig: ignoring the unreadable cache"),
              std::string::npos)
        << logs->lines()[0].text;
    EXPECT_EQ(rc.GetValue("ConfigVersion").source(), ValueSource::Static);
    // Nothing of the earlier successful fetch may remain: the client reports the same as before a
    // first fetch.
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Pending);
    // The client works on and replaces the bad file.
    FetchAndActivate(rc, R"({"ConfigVersion":"0.4"})");
    Relaunch();
    // Shows that the new state was stored in a readable form, and the empty log confirms that it
    // loaded without complaint.
    EXPECT_EQ(Client().GetValue("ConfigVersion").StringValue(), "0.4");
    EXPECT_TRUE(logs->lines().empty());
  }
}

TEST_F(RemoteConfigTest, OutOfRangeTimesInTheStoredStateAreClampedNotWrapped) {
  // Times far beyond what the clock can count stay far in the future (or past) and keep the
  // values: a fetch time "in the future" never counts as a fresh cache.
  const std::string huge = "9223372036854775807", tiny = "-9223372036854775807";
  std::filesystem::path statePath;
  {
    auto& rc = Client();
    FetchAndActivate(rc, R"({"ConfigVersion":"0.2"})");
    statePath = rc.statePath();
  }
  Relaunch();  // the file is edited between two launches
  // Each extreme is used twice: once in the info times and once in the list of fetch attempts.
  std::string state = R"({"version":1,"lastSeq":1,"fetched":null,
      "activated":{"seq":1,"values":{"ConfigVersion":"0.2"}},
      "info":{"lastFetchStatus":"Success","lastFetchFailureReason":"Invalid",
      "throttledEndTime":)" +
                      tiny + R"(,"fetchTime":)" + huge + R"(},"fetchAttempts":[)" + tiny + "," +
                      huge + "]}";
  ASSERT_TRUE(engine::WriteFileReplacing(statePath, state).empty());
  auto& rc = Client();
  EXPECT_TRUE(logs->lines().empty());
  EXPECT_EQ(rc.GetValue("ConfigVersion").StringValue(), "0.2");
  // 130 years of 365 days counted from 1970; the leap days left out put it in late 2099, close
  // enough for a bound.
  const WallTime year2100 = WallTime(std::chrono::hours(24 * 365 * 130));
  EXPECT_GT(rc.Info().fetchTime, year2100);
  // A default WallTime is the clock's epoch, so the clamped time must still lie before it.
  EXPECT_LT(rc.Info().throttledEndTime, WallTime{});
  Serve(R"({"ConfigVersion":"0.5"})");
  // With a fetch time ahead of now the age is negative, and a plain test for "younger than 3600 s"
  // would wrongly take the cache as fresh.
  FetchResult r = Fetch(rc, 3600s);
  EXPECT_FALSE(r.faulted) << r.error;
  // The first hit came from the fetch before the relaunch, the second from this one.
  EXPECT_EQ(configHits.load(), 2) << "a fetch time in the future is no fresh cache";
}

TEST_F(RemoteConfigTest, WithoutAnAddressTheShippedDocumentIsFetched) {
  // Client is not used here because it would set an address.
  auto& rc = world->Service<RemoteConfig>();
  rc.SetClock([this] { return now; });
  EXPECT_EQ(rc.EmbeddedDocumentUrl().rfind("file:///", 0), 0u) << rc.EmbeddedDocumentUrl();
  auto r = Fetch(rc);
  ASSERT_FALSE(r.faulted) << r.error;
  rc.Activate();
  // The expected values mirror the shipped document, so a change there has to be made here as
  // well.
  EXPECT_EQ(rc.GetValue("ConfigVersion").StringValue(), "0.1");
  EXPECT_EQ(rc.GetValue("MaxContinueAmount").StringValue(), "1");
  EXPECT_EQ(rc.GetValue("ABTestVersion").StringValue(), "");
  // An empty text that the document contains counts as Remote, unlike an unknown key, which also
  // reads as empty but is Static.
  EXPECT_EQ(rc.GetValue("ABTestVersion").source(), ValueSource::Remote);
  for (const char* key : {"IsAdsEnabled", "IsRewardVideosEnabled", "IsRateUsEnabled"}) {
    auto b = rc.GetValue(key).BooleanValue();
    EXPECT_TRUE(b.ok && b.value) << key;
  }
  for (const char* key : {"IsBannerEnabled", "IsInterstitialEnabled",
                          "InterstitalSessionStartEnabled", "IsTestSuiteEnabled"}) {
    auto b = rc.GetValue(key).BooleanValue();
    // Checking ok as well keeps an unreadable text from passing as false.
    EXPECT_TRUE(b.ok && !b.value) << key;
  }
}

TEST(RemoteConfigFolders, ShippedDocumentInAFolderWithPercentSignsIsFound) {
  support::TempDir dir;
  // In a URL %41 stands for the letter A, so a path put in unescaped would be looked up as
  // "conAtent" and not found.
  auto content = dir.path() / "con%41tent";
  ASSERT_TRUE(engine::WriteFileReplacing(content / "remote_config.json",
                                         std::string_view(R"({"ConfigVersion":"pct"})"))
                  .empty());
  engine::WorldOptions options;
  options.persistentDataPath = dir.path() / "persistent";
  // The content folder is an option of the world's construction, so this test builds its own world
  // instead of using the fixture.
  options.dataPath = content;
  engine::World world(options);
  auto& rc = world.Service<RemoteConfig>();
  bool done = false;
  rc.FetchAsync(0s, [&](const FetchResult& r) {
    EXPECT_FALSE(r.faulted) << r.error;
    done = true;
  });
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!done && std::chrono::steady_clock::now() < deadline) {
    world.Step(1.0f / 60);
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(done);
  rc.Activate();
  EXPECT_EQ(rc.GetValue("ConfigVersion").StringValue(), "pct");
}

TEST(RemoteConfigBoolean, AcceptedTextsAndRejections) {
  struct Case {
    const char* text;
    bool ok;
    bool value;
  };
  // The table fixes the rules: case is ignored, the whole text must match, and spaces are not
  // trimmed. Empty text is a valid false, while numbers other than 0 and 1 are refused.
  const Case cases[] = {
      {"1", true, true},       {"true", true, true},    {"TRUE", true, true},
      {"True", true, true},    {"t", true, true},       {"yes", true, true},
      {"Y", true, true},       {"on", true, true},      {"0", true, false},
      {"false", true, false},  {"False", true, false},  {"f", true, false},
      {"no", true, false},     {"N", true, false},      {"OFF", true, false},
      {"", true, false},       {"maybe", false, false}, {"2", false, false},
      {" true", false, false}, {"truee", false, false}, {"-1", false, false},
      {"1.0", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    auto r = engine::services::ParseConfigBoolean(c.text);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.value, c.value);
    if (!c.ok) {
      // The error must quote the refused text, so that a log line shows which value was wrong.
      EXPECT_NE(r.error.find(std::string("'") + c.text + "'"), std::string::npos) << r.error;
    } else {
      EXPECT_TRUE(r.error.empty());
    }
  }
}

}  // namespace
