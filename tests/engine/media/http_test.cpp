/*
 * Exercises the HTTP client end to end against a small server that runs in the test process on the
 * loopback interface. The fixture starts the server on its own thread, and the client moves bytes
 * in the background while the test thread steps the world. A finished transfer is queued for the
 * main thread, and its callback runs inside a later step, so the tests alternate stepping with
 * short sleeps until a wall-clock deadline. Server handlers and tests share a counter of streamed
 * bytes and a flag that releases the slow route. Teardown destroys the world before the server.
 */
#include "engine/media/http.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/scene_object.h"
#include "engine/media/file_io.h"
#include "support/harness.h"

namespace {

using namespace std::chrono_literals;

// 64 MiB, which is 4096 chunks of 16384 bytes. The cap makes /stream end even if the client never
// cuts it off, and it is large enough that data sitting in socket buffers stays far below the half
// that the oversize test allows.
constexpr std::size_t kStreamTotal = 64u * 1024u * 1024u;

// A world plus a real HTTP server on 127.0.0.1 with a few routes the tests need.
class HttpTest : public support::TestWorld {
 protected:
  HttpTest() {
    server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello, duel", "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nothing here", "text/plain");
    });
    server.Get("/moved",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
    server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("X-Duel"), "text/plain");
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(100000, 'x'), "application/octet-stream");
    });
    server.Get("/stream", [this](const httplib::Request&, httplib::Response& res) {
      // No declared length: only counting what arrives can stop this one.
      res.set_chunked_content_provider("application/octet-stream",
                                       [this](std::size_t offset, httplib::DataSink& sink) {
                                         // `offset` is the number of bytes already provided, so
                                         // this ends the response once the whole total has been
                                         // sent.
                                         if (offset >= kStreamTotal) {
                                           sink.done();
                                           return true;
                                         }
                                         static const std::string chunk(16384, 'y');
                                         // The write fails once the client has closed the
                                         // connection; returning false ends the response, and the
                                         // chunk is not added to `streamed`.
                                         if (!sink.write(chunk.data(), chunk.size())) return false;
                                         streamed += chunk.size();
                                         return true;
                                       });
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the answer until the flag is set, or for at most two seconds. The predicate is
      // checked before waiting, so a release that came before the request is not missed and a
      // spurious wake-up does not let the answer out early.
      std::unique_lock lock(slowMutex);
      slowCv.wait_for(lock, 2s, [this] { return releaseSlow; });
      res.set_content("late", "text/plain");
    });
    // Binding happens here, before the thread starts, so the system has already picked a free port
    // and Url() can use it without a race.
    port = server.bind_to_any_port("127.0.0.1");
    // The constructor then waits until the server reports that it is running, so no test sends a
    // request, and no teardown calls stop(), before the listener is up.
    listener = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
  }

  // The order matters. Slow handlers are released first, because joining the listener would
  // otherwise have to wait for a handler still sleeping in /slow, up to its two seconds.
  ~HttpTest() override {
    {
      std::lock_guard lock(slowMutex);
      releaseSlow = true;
    }
    slowCv.notify_all();
    logs.reset();
    world.reset();  // the client goes first, so no transfer outlives the server
    server.stop();
    listener.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

  // Steps frames until the request finished, or about two seconds of wall time passed.
  void StepUntilFinished(const engine::HttpRequest& r) {
    // Wall time is used because the transfer and the server run on real threads, whatever the
    // world's own clock says. Running out of time is not reported here; callers notice it from the
    // request or from their callback.
    auto deadline = std::chrono::steady_clock::now() + 2s;
    while (!r.isFinished() && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(1ms);
    }
  }

  // Gets `url` and steps until its completion ran; returns what the callback saw.
  engine::HttpResult Fetch(const std::string& url, engine::HttpOptions options = {}) {
    // Stays empty until the callback runs, which tells a completion that never came from one that
    // delivered a default result.
    std::optional<engine::HttpResult> seen;
    auto req = engine::HttpGet(*world, url, std::move(options),
                               [&](const engine::HttpResult& r) { seen = r; });
    StepUntilFinished(*req);
    EXPECT_TRUE(seen.has_value()) << url;
    // The expectation above does not stop the test, so a default result is returned instead of
    // reading an empty optional.
    return seen.value_or(engine::HttpResult{});
  }

  httplib::Server server;
  std::thread listener;
  int port = 0;
  // Written on a server thread and read by the test thread, hence atomic.
  std::atomic<std::size_t> streamed{0};
  std::mutex slowMutex;
  std::condition_variable slowCv;
  // Guarded by slowMutex; set it under the lock and then notify slowCv, or a waiting handler may
  // miss the change.
  bool releaseSlow = false;
};

TEST_F(HttpTest, SuccessDeliversBodyAndStatus) {
  auto r = Fetch(Url("/text"));
  EXPECT_TRUE(r.ok) << r.errorText;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hello, duel");
  EXPECT_EQ(r.error, engine::HttpError::None);
}

TEST_F(HttpTest, FollowsRedirectsOnlyToWebAddresses) {
  auto moved = Fetch(Url("/moved"));
  EXPECT_TRUE(moved.ok) << moved.errorText;
  EXPECT_EQ(moved.body, "hello, duel");

  // The client does read file addresses when asked directly, so this checks that a server cannot
  // send it to one. The address requested was valid, so the failure counts as Network and not
  // InvalidRequest.
  auto toFile = Fetch(Url("/to-file"));
  EXPECT_FALSE(toFile.ok);
  EXPECT_EQ(toFile.error, engine::HttpError::Network);
  EXPECT_TRUE(toFile.body.empty());
}

TEST_F(HttpTest, SendsRequestHeadersAndRefusesInjectedOnes) {
  engine::HttpOptions o;
  o.headers = {{"X-Duel", "six chambers"}};
  EXPECT_EQ(Fetch(Url("/echo"), o).body, "six chambers");

  // In turn: a line break in the value that would start a second header, a space in the name, an
  // empty name, and a line break in the name.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"X-Duel", "a\r\nX-Evil: 1"}, {"X Duel", "v"}, {"", "v"}, {"X-Duel\n", "v"}};
  for (auto& h : bad) {
    engine::HttpOptions b;
    b.headers = {h};
    auto r = Fetch(Url("/echo"), b);
    EXPECT_FALSE(r.ok) << h.first;
    EXPECT_EQ(r.error, engine::HttpError::InvalidRequest) << h.first;
  }
}

TEST_F(HttpTest, ErrorStatusIsAFailureWithTheStatusLine) {
  auto r = Fetch(Url("/missing"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.error, engine::HttpError::Status);
  EXPECT_EQ(r.errorText, "HTTP/1.1 404 Not Found");
  // The body of an error answer is still delivered, although `ok` is false.
  EXPECT_EQ(r.body, "nothing here");
}

TEST_F(HttpTest, SlowServerTimesOut) {
  engine::HttpOptions o;
  o.timeoutSeconds = 0.2f;
  auto started = std::chrono::steady_clock::now();
  auto r = Fetch(Url("/slow"), o);
  // The server holds its answer for 2 s and the client may wait 0.2 s, so finishing within 1.5 s
  // shows that the client gave up by itself and did not receive "late".
  EXPECT_LT(std::chrono::steady_clock::now() - started, 1500ms);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, engine::HttpError::Timeout);
  EXPECT_EQ(r.errorText, "Request timeout");
}

TEST_F(HttpTest, UnreachableServerIsANetworkError) {
  // Port 1 on the loopback has no listener: the connection is refused at once.
  auto r = Fetch("http://127.0.0.1:1/text");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, engine::HttpError::Network);
  EXPECT_FALSE(r.errorText.empty());
}

TEST_F(HttpTest, OversizeBodyIsRefused) {
  engine::HttpOptions o;
  o.maxBodyBytes = 1000;
  // /big declares its length of 100000 bytes up front, while /stream is chunked and declares none;
  // both must end in the same error.
  for (const char* path : {"/big", "/stream"}) {
    SCOPED_TRACE(path);
    auto r = Fetch(Url(path), o);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, engine::HttpError::TooLarge);
    EXPECT_EQ(r.errorText, "Response body too large (limit 1000 bytes)");
    EXPECT_TRUE(r.body.empty());
  }
  // The endless stream was cut off near the limit, not read to its end.
  EXPECT_LT(streamed.load(), kStreamTotal / 2);

  o.maxBodyBytes = 100000;  // exactly the body's size is still accepted
  EXPECT_TRUE(Fetch(Url("/big"), o).ok);
}

TEST_F(HttpTest, CompletionRunsOnTheMainThreadDuringAStep) {
  int calls = 0;
  std::thread::id ranOn;
  auto req = engine::HttpGet(*world, Url("/text"), {}, [&](const engine::HttpResult&) {
    ++calls;
    ranOn = std::this_thread::get_id();
  });
  // Wait (without stepping) until the transfer thread has handed the result over.
  auto deadline = std::chrono::steady_clock::now() + 2s;
  while (world->mainThread()->Pending() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  ASSERT_EQ(world->mainThread()->Pending(), 1u);
  EXPECT_EQ(calls, 0);
  // The transfer is over and its completion is queued, yet the request is not done until a step
  // has run that completion.
  EXPECT_FALSE(req->isDone());

  Step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->result().body, "hello, duel");
  // Further steps must not deliver the same completion again.
  Step(3);
  EXPECT_EQ(calls, 1);
}

// These addresses are refused without any transfer, but the callback still must not run inside
// HttpGet, so callers see the same order as for a real request. One step is then enough, with no
// waiting for a thread.
TEST_F(HttpTest, InvalidAddressFailsOnALaterStepToo) {
  for (const char* url : {"ftp://127.0.0.1/x", "gopher", "", "http://bad host/x"}) {
    SCOPED_TRACE(url);
    int calls = 0;
    engine::HttpResult seen;
    engine::HttpGet(*world, url, {}, [&](const engine::HttpResult& r) {
      ++calls;
      seen = r;
    });
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.error, engine::HttpError::InvalidRequest);
  }
}

TEST_F(HttpTest, CancelledRequestNeverCompletes) {
  int calls = 0;
  auto& http = world->Service<engine::Http>();
  auto slow = http.Get(Url("/slow"), {}, [&](const engine::HttpResult&) { ++calls; });
  auto fast = http.Get(Url("/text"), {}, [&](const engine::HttpResult&) { ++calls; });
  EXPECT_EQ(http.Pending(), 2u);
  // No step before the cancels: a step would deliver the fast answer if it had already come.
  // The wait gives it time to arrive and wait in the queue, where it must still not run; on a
  // slower machine it is still in flight when cancelled, which must not run either.
  std::this_thread::sleep_for(50ms);
  slow->Cancel();
  fast->Cancel();
  EXPECT_TRUE(slow->isCancelled());
  // Cancelling takes a request off the pending count at once, without a step.
  EXPECT_EQ(http.Pending(), 0u);
  {
    std::lock_guard lock(slowMutex);
    // Lets the server really answer the slow request, so the zero calls below are not just the
    // result of an answer that had yet to be sent.
    releaseSlow = true;
  }
  slowCv.notify_all();
  Advance(0.3);
  std::this_thread::sleep_for(50ms);
  Step();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(slow->isDone());
}

TEST_F(HttpTest, CallerMayDropTheHandle) {
  std::string body;
  // The returned handle is discarded at once, so the request has to stay alive without it. The
  // loop below watches the service's pending count because there is no request left to ask.
  engine::HttpGet(*world, Url("/text"), {}, [&](const engine::HttpResult& r) { body = r.body; });
  auto& http = world->Service<engine::Http>();
  auto deadline = std::chrono::steady_clock::now() + 2s;
  while (http.Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
    Step();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(body, "hello, duel");
}

TEST_F(HttpTest, BoundCallbackIsSkippedOnceItsOwnerIsDestroyed) {
  auto& owner = world->CreateObject("Downloader");
  int calls = 0;
  auto req = engine::HttpGet(*world, Url("/text"), {}, [&](const engine::HttpResult&) { ++calls; });
  req->BindTo(owner);
  // No step has run since the request was made, so the callback cannot have fired before its owner
  // is destroyed. The request itself still finishes and keeps its result; just the callback is
  // skipped.
  world->Destroy(owner);
  StepUntilFinished(*req);
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->result().body, "hello, duel");
  EXPECT_EQ(calls, 0);
}

class WaitingDownloader : public engine::Component {
 public:
  // `url` is taken by value so that it is copied into the coroutine's frame; a reference to the
  // caller's temporary string would dangle after the first suspension.
  engine::Routine Download(std::string url) {
    auto req = engine::HttpGet(world(), url);
    // The raw pointer stays valid while waiting because `req` lives in the coroutine's frame
    // across the suspension.
    engine::HttpRequest* r = req.get();
    co_await engine::WaitUntil([r] { return r->isFinished(); });
    body = req->result().body;
  }
  std::string body;
};

TEST_F(HttpTest, RoutineWaitsForTheRequest) {
  auto& obj = world->CreateObject("Downloader");
  auto& d = obj.AddComponent<WaitingDownloader>();
  d.StartRoutine(d.Download(Url("/text")));
  auto deadline = std::chrono::steady_clock::now() + 2s;
  // A non-empty body is the sign that the routine has finished, so the route used here must return
  // some text.
  while (d.body.empty() && std::chrono::steady_clock::now() < deadline) {
    Step();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(d.body, "hello, duel");
}

TEST_F(HttpTest, WorldGoingAwayDropsRequestsInFlight) {
  bool called = false;
  engine::HttpGet(*world, Url("/slow"), {}, [&](const engine::HttpResult&) { called = true; });
  engine::HttpGet(*world, Url("/text"), {}, [&](const engine::HttpResult&) { called = true; });
  std::this_thread::sleep_for(20ms);
  logs.reset();
  // The slow request is still held by the server at this point, and the fast one may already be
  // queued. No step has run, so neither callback may fire, not even during destruction.
  world.reset();
  EXPECT_FALSE(called);
}

TEST_F(HttpTest, FileAddressesReadLocalFiles) {
  auto path = dir.path() / "remote config.json";
  ASSERT_EQ(engine::WriteFileReplacing(path, std::string_view("{\"k\":1}")), "");

  auto r = Fetch("file://" + path.string());
  EXPECT_TRUE(r.ok) << r.errorText;
  EXPECT_EQ(r.body, "{\"k\":1}");
  // No HTTP exchange took place, so there is no status code; success shows in `ok` alone. The
  // space in the file name is passed unescaped and must be accepted.
  EXPECT_EQ(r.status, 0);

  auto missing = Fetch("file://" + (dir.path() / "nope.json").string());
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, engine::HttpError::File);
  EXPECT_NE(missing.errorText.find("nope.json"), std::string::npos);

  engine::HttpOptions small;
  // The file holds 7 bytes, so a limit of 3 refuses it: the size limit applies to local files as
  // well.
  small.maxBodyBytes = 3;
  auto big = Fetch("file://" + path.string(), small);
  EXPECT_EQ(big.error, engine::HttpError::TooLarge);
  EXPECT_TRUE(big.body.empty());

  auto folder = Fetch("file://" + dir.path().string());
  EXPECT_EQ(folder.error, engine::HttpError::File);
}

}  // namespace
