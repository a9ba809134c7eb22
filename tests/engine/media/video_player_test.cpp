/*
 * Drives a VideoPlayer frame by frame in a test world and compares its state with the events a
 * Listener on the same object has counted. Preparing, failing and reaching the end show up during
 * a Step, so the tests request something, step the world, then look. Most clips are plain
 * descriptions with a length and frame rate; the file tests write a small MP4 or other bytes to
 * the test directory first.
 */
#include "engine/media/video_player.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/media/file_io.h"
#include "mp4_fixture.h"
#include "support/harness.h"

namespace {

// Sixty steps make one second, which the step counts in these tests rely on.
constexpr float kDt = 1.0f / 60.0f;

// Counts what a player announces, subscribed the way game components subscribe.
class Listener : public engine::Component {
 public:
  void Watch(engine::VideoPlayer& p) {
    p.prepareCompleted.Subscribe(this, &Listener::OnPrepared);
    p.loopPointReached.Subscribe(this, &Listener::OnLoopPoint);
    p.errorReceived.Subscribe(this, &Listener::OnError);
  }
  void OnPrepared(engine::VideoPlayer&) { ++prepared; }
  void OnLoopPoint(engine::VideoPlayer& p) {
    ++loops;
    // Sampled inside the callback because after the step it is too late to tell whether the player
    // stopped before or after it raised the event.
    playingAtLoopPoint = p.isPlaying();
  }
  void OnError(engine::VideoPlayer&, const std::string& message) {
    ++errors;
    lastError = message;
  }
  int prepared = 0;
  int loops = 0;
  int errors = 0;
  bool playingAtLoopPoint = false;
  std::string lastError;
};

class VideoPlayerTest : public support::TestWorld {
 protected:
  // The object's name matters: the error test expects it in the log line. Both pointers are
  // borrowed from components that the object holds.
  VideoPlayerTest() {
    auto& obj = world->CreateObject("PromoVideo");
    player = &obj.AddComponent<engine::VideoPlayer>();
    listener = &obj.AddComponent<Listener>();
    listener->Watch(*player);
  }

  // No file path is set, and such a clip still prepares and plays. Its frame count follows from
  // length and rate: 2 s at 30 fps gives 60.
  static std::shared_ptr<engine::VideoClip> Clip(double length, double fps = 30) {
    auto c = std::make_shared<engine::VideoClip>();
    c->name = "PromoClip";
    c->length = length;
    c->width = 640;
    c->height = 360;
    c->frameRate = fps;
    return c;
  }

  engine::VideoPlayer* player = nullptr;
  Listener* listener = nullptr;
};

TEST_F(VideoPlayerTest, PrepareCompletesOnTheNextUpdate) {
  player->SetClip(Clip(2.0));
  EXPECT_FALSE(player->isPrepared());
  player->Prepare();
  // Prepare only makes the request. Until the next update the player stays unprepared and its
  // frame is -1, which sets it apart from frame 0, the first picture.
  EXPECT_FALSE(player->isPrepared());
  EXPECT_EQ(player->frame(), -1);
  Step();
  EXPECT_TRUE(player->isPrepared());
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(listener->prepared, 1);
  EXPECT_DOUBLE_EQ(player->length(), 2.0);
  EXPECT_EQ(player->frameCount(), 60);
  EXPECT_EQ(player->width(), 640);
  EXPECT_EQ(player->frame(), 0);
  player->Prepare();  // already prepared: nothing new
  Step(3);
  EXPECT_EQ(listener->prepared, 1);
}

TEST_F(VideoPlayerTest, PlaysForTheClipsLengthThenStopsOnTheLastFrame) {
  player->SetClip(Clip(1.0));
  player->Prepare();
  Step();
  player->Play();
  EXPECT_TRUE(player->isPlaying());
  // Half a second is 30 steps of the world but 15 frames of a 30 fps clip.
  Advance(0.5, kDt);
  EXPECT_NEAR(player->time(), 0.5, 1e-4);
  EXPECT_EQ(player->frame(), 15);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(listener->loops, 0);

  Step(29);  // 59 frames: just short of the end
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(listener->loops, 0);
  Step();  // the 60th frame reaches 1 s
  EXPECT_EQ(listener->loops, 1);
  // The player has already stopped when listeners hear of the end, so a handler that asks
  // isPlaying sees the final state.
  EXPECT_FALSE(listener->playingAtLoopPoint);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(player->isPrepared());
  EXPECT_DOUBLE_EQ(player->time(), 1.0);
  // At 1 s the plain product of time and rate is 30, one past the last index, so the frame must be
  // held at 29.
  EXPECT_EQ(player->frame(), 29);
  // A player resting at its end must not announce that end again.
  Advance(1.0, kDt);
  EXPECT_EQ(listener->loops, 1);

  player->Play();  // from the end: starts over
  EXPECT_DOUBLE_EQ(player->time(), 0.0);
  Step(10);
  EXPECT_NEAR(player->time(), 10 * kDt, 1e-6);
}

TEST_F(VideoPlayerTest, LoopingWrapsAroundAndReportsEveryPass) {
  player->SetClip(Clip(1.0));
  player->isLooping = true;
  player->Play();  // unprepared: prepares first, then plays
  EXPECT_FALSE(player->isPlaying());
  Step();
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(listener->prepared, 1);
  // Play was called once and the clip is 1 s long, so 2.5 s pass the end at 1 s and 2 s and leave
  // 0.5 s of the third pass. The time beyond each end is carried over, not dropped.
  Advance(2.5, kDt);
  EXPECT_EQ(listener->loops, 2);
  EXPECT_TRUE(listener->playingAtLoopPoint);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->time(), 0.5, 1e-3);
}

TEST_F(VideoPlayerTest, ClockFollowsTheChosenTimeMode) {
  world->time().timeScale = 0;
  player->SetClip(Clip(10.0));
  player->Play();
  Step();
  Advance(1.0, kDt);
  EXPECT_NEAR(player->time(), 1.0, 1e-4);  // unscaled by default: a paused game still plays

  player->timeUpdateMode = engine::VideoTimeUpdateMode::GameTime;
  // With game time and a scale of 0 the clock stands still, so the time stays at 1 s.
  Advance(1.0, kDt);
  EXPECT_NEAR(player->time(), 1.0, 1e-4);
  world->time().timeScale = 0.5f;
  player->playbackSpeed = 2.0f;
  // Scale and speed multiply: 0.5 * 2 moves the video one second for each second advanced, from 1
  // s to 2 s.
  Advance(1.0, kDt);
  EXPECT_NEAR(player->time(), 2.0, 1e-4);
}

TEST_F(VideoPlayerTest, PauseHoldsAndStopRewindsAndReleases) {
  player->SetClip(Clip(5.0));
  player->Play();
  Step();
  Advance(1.0, kDt);
  player->Pause();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(player->isPaused());
  double held = player->time();
  // Time spent paused must not be added later: after Play the clock goes on from the held value.
  Advance(1.0, kDt);
  EXPECT_DOUBLE_EQ(player->time(), held);
  player->Play();
  Advance(0.5, kDt);
  EXPECT_NEAR(player->time(), held + 0.5, 1e-4);

  // Unlike Pause, Stop also drops the preparation, so the frame goes back to -1 and a later Play
  // has to prepare again.
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FALSE(player->isPrepared());
  EXPECT_DOUBLE_EQ(player->time(), 0.0);
  EXPECT_EQ(player->frame(), -1);
  Advance(0.5, kDt);
  EXPECT_DOUBLE_EQ(player->time(), 0.0);
}

TEST_F(VideoPlayerTest, NewSourceWhilePlayingGoesOnWithIt) {
  player->SetClip(Clip(5.0));
  player->Play();
  Step(30);
  auto other = Clip(3.0, 24);
  // Replacing the clip resets time and preparation at once, but the wish to play survives: one
  // Step prepares the new clip and plays it without another Play call. Its 3 s at 24 fps give 72
  // frames, and the prepared count reaches 2.
  player->SetClip(other);
  EXPECT_FALSE(player->isPrepared());
  EXPECT_DOUBLE_EQ(player->time(), 0.0);
  Step();
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->clip(), other);
  EXPECT_EQ(player->frameCount(), 72);
  EXPECT_EQ(listener->prepared, 2);
}

TEST_F(VideoPlayerTest, PlayOnAwakeStartsWhenShownAndHidingStops) {
  auto& window = world->CreateObject("Window");
  // The window is hidden before the player is added, so the clip is in place by the time the
  // player is first shown. Nothing here calls Play.
  window.SetActive(false);
  auto& child = world->CreateObject("Video", &window.node());
  auto* p = &child.AddComponent<engine::VideoPlayer>();
  p->SetClip(Clip(2.0));
  window.SetActive(true);
  Step();
  EXPECT_TRUE(p->isPlaying());
  Step(30);
  window.SetActive(false);
  // Hiding takes effect at once, with no Step in between, and resets the player as Stop does.
  EXPECT_FALSE(p->isPlaying());
  EXPECT_FALSE(p->isPrepared());
  EXPECT_DOUBLE_EQ(p->time(), 0.0);

  // The flag is changed after the first showing and still counts for the next one.
  p->playOnAwake = false;
  window.SetActive(true);
  Step(3);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(VideoPlayerTest, LocalMp4FileIsPreparedFromItsHeaders) {
  auto path = dir.path() / "persistent" / "VideoAd.mp4";
  ASSERT_EQ(engine::WriteFileReplacing(path, mp4fixture::Build({.seconds = 1.5, .frames = 36})),
            "");
  for (std::string url : {"file://" + path.string(), path.string()}) {
    SCOPED_TRACE(url);
    // Clears the state of the previous pass, so the second form of the address has to prepare on
    // its own.
    player->Stop();
    player->SetUrl(url);
    EXPECT_EQ(player->source(), engine::VideoSource::Url);
    player->Prepare();
    Step();
    ASSERT_TRUE(player->isPrepared()) << listener->lastError;
    EXPECT_DOUBLE_EQ(player->length(), 1.5);
    EXPECT_EQ(player->frameCount(), 36);
    // The size was not given to Build, so 320 by 240 are the fixture's defaults.
    EXPECT_EQ(player->width(), 320);
    EXPECT_EQ(player->height(), 240);
  }
  int loopsBefore = listener->loops;
  player->Play();
  Advance(1.5, kDt);
  EXPECT_EQ(listener->loops, loopsBefore + 1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(listener->errors, 0);
}

TEST_F(VideoPlayerTest, FileWithoutMovieHeaderPlaysWithUnknownLength) {
  auto path = dir.path() / "odd.bin";
  ASSERT_EQ(engine::WriteFileReplacing(path, std::string_view("not a movie")), "");
  player->SetUrl("file://" + path.string());
  player->Play();
  Step();
  EXPECT_TRUE(player->isPlaying());
  // A length of 0 stands for unknown, not for a clip that ends at once: the player runs on and
  // never reports a loop point.
  EXPECT_DOUBLE_EQ(player->length(), 0.0);
  Advance(3.0, kDt);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(listener->loops, 0);
  EXPECT_EQ(listener->errors, 0);
}

TEST_F(VideoPlayerTest, UnplayableSourcesRaiseErrorReceived) {
  auto empty = dir.path() / "empty.mp4";
  ASSERT_EQ(engine::WriteFileReplacing(empty, std::string_view("")), "");
  struct Case {
    std::string url;
    std::string error;
  };
  const Case cases[] = {
      {"file://" + (dir.path() / "VideoAd.mp4").string(),
       "cannot open " + (dir.path() / "VideoAd.mp4").string() + ": file not found"},
      {"file://" + empty.string(), "cannot open " + empty.string() + ": file is empty"},
      {dir.path().string(), "cannot open " + dir.path().string() + ": not a file"},
      {"https://example.com/promo.mp4",
       "cannot play https://example.com/promo.mp4: only local files are supported"},
      {"file:///a%2Fb.mp4", "malformed address file:///a%2Fb.mp4"},
  };
  // Counts the errors expected so far. Comparing totals catches a source that reports twice as
  // well as one that stays silent.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    player->SetUrl(c.url);
    player->Play();
    // Play itself raises nothing that is checked here; the failure is looked for after the next
    // update.
    Step();
    ++n;
    EXPECT_EQ(listener->errors, n);
    EXPECT_EQ(listener->lastError, c.error);
    EXPECT_TRUE(logs->Contains("VideoPlayer 'PromoVideo': " + c.error));
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    Step(3);  // a failure is reported once, not every frame
    EXPECT_EQ(listener->errors, n);
  }
  EXPECT_EQ(listener->prepared, 0);
}

TEST_F(VideoPlayerTest, ClipFromMp4File) {
  auto path = dir.path() / "promo.mp4";
  ASSERT_EQ(engine::WriteFileReplacing(path, mp4fixture::Build({.seconds = 2, .frames = 50})), "");
  auto clip = engine::VideoClip::FromMp4(path, "Promo");
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(clip->name, "Promo");
  EXPECT_DOUBLE_EQ(clip->length, 2.0);
  EXPECT_EQ(clip->frameCount(), 50);
  EXPECT_FALSE(engine::VideoClip::FromMp4(dir.path() / "none.mp4", "x").has_value());

  // A clip whose file has gone is an error, like a missing address.
  auto gone = std::make_shared<engine::VideoClip>(*clip);
  // The clip still carries the length and size read earlier, but preparing it needs the file
  // itself.
  std::filesystem::remove(path);
  player->SetClip(gone);
  player->Prepare();
  Step();
  EXPECT_EQ(listener->errors, 1);
  EXPECT_FALSE(player->isPrepared());
}

}  // namespace
