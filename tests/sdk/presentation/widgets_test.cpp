// Animated widgets: the tween family's loops, stop rule, start time and game reset; the
// per-frame and per-physics-step widgets; the small interface components.
#include <gmock/gmock.h>

#include "engine/anim/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/analytics/game_manager_base.h"
#include "sdk/presentation/animated_widgets.h"
#include "sdk/presentation/extended_button.h"
#include "sdk/presentation/fixed_time_particle_system.h"
#include "sdk/presentation/image_toggle.h"
#include "sdk/presentation/reset_animation_when_disabled.h"
#include "sdk/presentation/simple_rotator.h"
#include "sdk/presentation/updown_tween.h"
#include "sdk/presentation/uv_panner.h"
#include "support/harness.h"

using namespace TessalySDKSlim;
using engine::Vec3;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The event is static, so the tests can raise it without a game manager in the world. Listeners
// have reacted by the time it returns, which is why the checks follow without a step.
void RaiseGameReset() {
  GameManagerV1::GameManagerBase::OnGameReset->Raise();
}

class WidgetsTest : public support::TestWorld {
 protected:
  /// An object with widget T whose fields `setup` sets before the widget's hooks run.
  template <class T, class F>
  T& Widget(F&& setup, Vec3 position = {}) {
    T* w = nullptr;
    // The batch holds back the component hooks until the block ends. Without it PlayOnEnable and
    // the other fields would be set too late for the widget's own start-up.
    world->BuildBatch([&] {
      auto& o = world->CreateObject("Widget");
      // Placed before the hooks run, so the widget takes this position as its start.
      o.node().SetPosition(position);
      w = &o.AddComponent<T>();
      setup(*w);
    });
    return *w;
  }
};

// ---- tween family ----

TEST_F(WidgetsTest, EndlessYoyoMoverStopsWhereItIsAndRestartsFromItsStart) {
  // One way takes a second, so the object reaches x = 5 at 0.5 s, the far end at 1 s and x = 5
  // again at 1.5 s. The start height of 2 shows later that the whole start position is restored.
  auto& mover = Widget<Mover>(
      [](Mover& m) {
        m.PlayOnEnable = true;
        m.LoopType = engine::LoopType::Yoyo;
        m.FinalPosition = {10, 0, 0};
      },
      {0, 2, 0});
  EXPECT_TRUE(mover.m_IsPlaying);

  Advance(0.5);
  EXPECT_NEAR(mover.node().position().x, 5, 0.3f);
  Advance(1.0);  // at the far end and half-way back
  EXPECT_NEAR(mover.node().position().x, 5, 0.3f);
  Advance(0.25);
  const float stoppedAt = mover.node().position().x;
  EXPECT_LT(stoppedAt, 4);

  // An endless tween has no end to complete, so disabling leaves the object where it stands. The
  // finite tween in the next test is completed instead.
  mover.SetEnabled(false);
  EXPECT_FALSE(mover.m_IsPlaying);
  Advance(0.5);
  EXPECT_FLOAT_EQ(mover.node().position().x, stoppedAt);

  // Enabling first puts the object back at its recorded start and then plays, so the new run does
  // not begin from the place where the old one stopped.
  mover.SetEnabled(true);
  EXPECT_EQ(mover.node().position(), (Vec3{0, 2, 0}));
  Advance(0.5);
  EXPECT_NEAR(mover.node().position().x, 5, 0.3f);
}

TEST_F(WidgetsTest, ASecondStartCompletesAFiniteTweenFirst) {
  auto& scaler = Widget<Scaler>([](Scaler& s) {
    s.LoopCount = 1;
    s.FinalScale = {2, 2, 2};
  });
  scaler.StartAnimation();
  Advance(0.25);
  EXPECT_LT(scaler.node().localScale().x, 1.5f);

  // The running tween has a last loop, so starting again first carries it to its end. The scale is
  // final right after the call, although only a quarter of a second has passed.
  scaler.StartAnimation();
  EXPECT_EQ(scaler.node().localScale(), (Vec3{2, 2, 2}));
  Advance(1.5);
  EXPECT_EQ(scaler.node().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(WidgetsTest, StartTimeJumpsIntoTheFirstCycle) {
  struct Case {
    float startTime;
    float expectedX;  // right after the start
  };
  for (const Case& c : {Case{0.5f, 5.0f}, Case{0.0f, 0.0f}, Case{1.0f, 0.0f}}) {
    auto& mover = Widget<Mover>([&](Mover& m) {
      // With a duration of 2 the start time shows itself as a fraction of the cycle: 0.5 gives x =
      // 5, while half a second would give 2.5. A value of 1 starts at the beginning, like 0.
      m.Duration = 2;
      m.StartTime = c.startTime;
      m.LoopCount = 1;
      m.FinalPosition = {10, 0, 0};
    });
    mover.StartAnimation();
    EXPECT_NEAR(mover.node().position().x, c.expectedX, 1e-4f) << c.startTime;
    // Removes this case's mover before the next one is built, so that the cases stay apart.
    world->Destroy(mover.sceneObject());
    Step();
  }
}

TEST_F(WidgetsTest, RandomStartTimeIsDrawnOnCreation) {
  auto& a = Widget<Scaler>([](Scaler& s) { s.RandomStartTime = true; });
  auto& b = Widget<Scaler>([](Scaler& s) { s.RandomStartTime = true; });
  // The draw has taken place by the time the widget is built, with no animation started. Its range
  // from 0 to 1 matches the fraction that StartTime expects.
  EXPECT_GE(a.StartTime, 0);
  EXPECT_LE(a.StartTime, 1);
  EXPECT_NE(a.StartTime, b.StartTime);
}

TEST_F(WidgetsTest, RotatorTurnsAboutItsOwnAxesAndBack) {
  auto& rotator = Widget<Rotator>([](Rotator& r) {
    // The start is tilted about the x axis so that the object's own y axis differs from the
    // world's. A turn about the wrong one would miss the expected rotations.
    r.node().SetLocalRotation(engine::Quat::AngleAxis(90, Vec3::Right()));
    r.LoopType = engine::LoopType::Yoyo;
    // As an orientation, 360 degrees equals the start, so blending between the two end
    // orientations would not move at all. The check after a quarter of the time shows that the
    // angle itself runs through the full turn.
    r.FinalLocalRotation = {0, 360, 0};
    r.Duration = 1;
  });
  const engine::Quat start = rotator.node().localRotation();
  rotator.StartAnimation();

  Advance(0.25);
  // Multiplying on the right turns about the object's own axes. A quarter of a second out of one
  // second gives 90 of the 360 degrees.
  const engine::Quat quarter = start * engine::Quat::AngleAxis(90, Vec3::Up());
  EXPECT_LT(engine::Angle(rotator.node().localRotation(), quarter), 2.0f);
  Advance(0.75);
  EXPECT_LT(engine::Angle(rotator.node().localRotation(), start), 2.0f);
  Advance(0.25);  // on the way back
  // At 1.25 s the yoyo has come back by 90 degrees from 360, which leaves 270.
  const engine::Quat back = start * engine::Quat::AngleAxis(270, Vec3::Up());
  EXPECT_LT(engine::Angle(rotator.node().localRotation(), back), 2.0f);
}

TEST_F(WidgetsTest, AGameResetStopsEveryWidgetAtItsStartWithoutRestarting) {
  auto& mover = Widget<Mover>([](Mover& m) {
    m.PlayOnEnable = true;
    m.FinalPosition = {0, 10, 0};
  });
  auto& scaler = Widget<Scaler>([](Scaler& s) {
    s.PlayOnEnable = true;
    s.FinalScale = {3, 3, 3};
  });
  auto& anchor = Widget<AnchorMover>([](AnchorMover& a) {
    // Added in the setup so that the rect is on the object before the widget's hooks run.
    a.sceneObject().AddComponent<engine::RectTransform>();
    a.PlayOnEnable = true;
    a.FinalPosition = {100, 0, 0};
  });
  Advance(0.5);
  ASSERT_GT(mover.node().position().y, 1);
  ASSERT_GT(anchor.GetComponent<engine::RectTransform>()->anchoredPosition().x, 10);

  RaiseGameReset();
  // The reset both stops the widgets and returns them to their start, within the call that raises
  // the event.
  EXPECT_FALSE(mover.m_IsPlaying);
  EXPECT_FALSE(scaler.m_IsPlaying);
  EXPECT_EQ(mover.node().position(), Vec3::Zero());
  EXPECT_EQ(scaler.node().localScale(), Vec3::One());
  EXPECT_EQ(anchor.GetComponent<engine::RectTransform>()->anchoredPosition3D(), Vec3::Zero());
  Advance(0.5);
  EXPECT_EQ(mover.node().position(), Vec3::Zero());
  // No tween is left running half a second later, so PlayOnEnable has not started the widgets
  // again.
  EXPECT_EQ(engine::Tweens::Of(*world).ActiveCount(), 0);

  // A disabled widget does not hear the reset.
  mover.StartAnimation();
  Advance(0.25);
  mover.SetEnabled(false);
  // The endless tween is caught part of the way up, so a reset that still reached the widget would
  // visibly move it back to zero.
  const Vec3 held = mover.node().position();
  RaiseGameReset();
  EXPECT_EQ(mover.node().position(), held);
}

TEST_F(WidgetsTest, TextBlinkerBlinksAndResetEndsTheBlink) {
  engine::Text* text = nullptr;
  auto& blinker = Widget<TextBlinker>([&](TextBlinker& b) {
    // The text is created and handed over in the setup, since the widget already colours it with
    // Initial at creation, before any start.
    text = &b.sceneObject().AddComponent<engine::Text>();
    b.Text = text;
    b.Initial = {1, 1, 1, 1};
    b.Final = {1, 1, 1, 0};
    b.LoopType = engine::LoopType::Yoyo;
  });
  EXPECT_EQ(text->color(), (engine::Color{1, 1, 1, 1}));

  blinker.StartAnimation();
  Advance(0.5);
  // Half of the one-second fade from alpha 1 to 0 has passed, which gives 0.5.
  EXPECT_NEAR(text->alpha(), 0.5f, 0.05f);
  RaiseGameReset();
  EXPECT_EQ(text->color(), (engine::Color{1, 1, 1, 1}));
  Advance(0.5);
  // Half a second later the colour still holds, so the reset has ended the blink and not merely
  // rewound it.
  EXPECT_EQ(text->color(), (engine::Color{1, 1, 1, 1}));
}

// ---- per-frame widgets ----

TEST_F(WidgetsTest, SimpleRotatorTurnsInExactlyOneOfTheThreeSteps) {
  using U = SimpleRotator::eUpdateType;
  struct Case {
    U type;
    // Speed 2 times 30 degrees is 60 degrees per second. Ten frames last 1/6 s and give 10
    // degrees; eight physics steps last 0.16 s and give 9.6. A widget that turned in two of the
    // steps would show about twice as much.
    float degrees;  // after 10 frames of 1/60 s: 8 physics steps of 0.02 s
  };
  for (const Case& c :
       {Case{U::EveryFrame, 10}, Case{U::EveryPhysicsStep, 9.6f}, Case{U::AfterEveryFrame, 10}}) {
    auto& r = Widget<SimpleRotator>([&](SimpleRotator& s) {
      s.UpdateType = c.type;
      s.Speed = 2;
      s.RotationVector = {0, 30, 0};
    });
    Step(10, kDt);
    EXPECT_NEAR(r.node().localEulerAngles().y, c.degrees, 0.01f) << static_cast<int>(c.type);
    world->Destroy(r.sceneObject());
  }
}

TEST_F(WidgetsTest, SimpleRotatorAfterEveryFrameRunsAfterTheFramesUpdates) {
  // An observer reading the angle in its update sees the previous frame's turn only.
  struct Observer : engine::Component {
    engine::Node* target = nullptr;
    std::vector<float> seen;
    void OnUpdate() override { seen.push_back(target->localEulerAngles().y); }
  };
  // The rotator turns 1 degree per frame and is built before its observer. The observer should
  // read 0, 1 and 2; a turn made ahead of its update would give 1, 2 and 3.
  auto& r = Widget<SimpleRotator>([](SimpleRotator& s) {
    s.UpdateType = SimpleRotator::eUpdateType::AfterEveryFrame;
    s.Speed = 1;
    s.RotationVector = {0, 60, 0};
  });
  auto& observer = world->CreateObject("Observer").AddComponent<Observer>();
  // The target is set before the first step, because the observer dereferences it in each update.
  observer.target = &r.node();
  Step(3, kDt);
  ASSERT_EQ(observer.seen.size(), 3u);
  EXPECT_NEAR(observer.seen[0], 0, 1e-3f);
  EXPECT_NEAR(observer.seen[1], 1, 1e-3f);
  EXPECT_NEAR(observer.seen[2], 2, 1e-3f);
}

TEST_F(WidgetsTest, SimpleRotatorV2TurnsEveryFrame) {
  auto& r = Widget<SimpleRotatorV2>([](SimpleRotatorV2& s) {
    s.Speed = 1;
    s.RotationVector = {0, 0, 60};
  });
  // Thirty frames at 1 degree each give 30 degrees about z.
  Step(30, kDt);
  EXPECT_NEAR(r.node().localEulerAngles().z, 30, 0.01f);
}

TEST_F(WidgetsTest, UpdownTweenBobsWithPhysicsAndKeepsItsPhase) {
  auto& bob = Widget<UpdownTween>([](UpdownTween&) {}, {1, 2, 3});
  // With no speed the widget must hold its position exactly, with no first jump.
  auto& still = Widget<UpdownTween>([](UpdownTween& u) { u.Aspeed = 0; }, {0, 5, 0});

  Advance(1.0 / 3.0, 0.02f);  // a third of a second: at the top
  // The top lies 10 above the start height of 2, and after another third of a second the object is
  // back at 2. A third of a second is not a whole number of 0.02 s steps, hence the wide
  // tolerance.
  EXPECT_NEAR(bob.node().position().y, 12, 0.7f);
  Advance(1.0 / 3.0, 0.02f);
  EXPECT_NEAR(bob.node().position().y, 2, 0.7f);
  EXPECT_EQ(still.node().position(), (Vec3{0, 5, 0}));

  // The phase is kept across disabling, so the bobbing goes on from where it was, unlike the tween
  // widgets, which start over.
  const float step = bob.m_Step;
  bob.SetEnabled(false);
  bob.SetEnabled(true);
  EXPECT_FLOAT_EQ(bob.m_Step, step);
  EXPECT_FLOAT_EQ(bob.node().position().x, 1);
}

TEST_F(WidgetsTest, UVPannerScalesOnceOnAPrivateCopyThenPans) {
  auto shared = engine::Mesh::Quad();
  // A copy taken before the widget exists, so a change to the shared mesh could not change the
  // expected values too.
  const std::vector<engine::Vec2> original = shared->uv();
  engine::MeshRenderer* renderer = nullptr;
  auto& panner = Widget<UVPanner>([&](UVPanner& p) {
    renderer = &p.sceneObject().AddComponent<engine::MeshRenderer>(shared, nullptr);
    p.UVScale = {2, 1};
    p.UVPanDirection = {1, 0};
    p.AnimationSpeed = 0.5f;
  });
  Step(1, kDt);  // start, then one frame of panning
  ASSERT_NE(renderer->mesh, shared);
  // Writing into the shared mesh would shift the texture on all the other objects that use it.
  EXPECT_EQ(shared->uv(), original);
  Step(59, kDt);
  for (std::size_t i = 0; i < original.size(); ++i) {
    // Sixty frames make 1 s, so the pan is 0.5 along u. A u of 1 becomes 1 * 2 + 0.5 = 2.5;
    // scaling again in later frames would lead far away from that. The v coordinate has scale 1
    // and no pan.
    EXPECT_NEAR(renderer->mesh->uv()[i].x, original[i].x * 2 + 0.5f, 1e-3f);
    EXPECT_NEAR(renderer->mesh->uv()[i].y, original[i].y, 1e-6f);
  }
  EXPECT_EQ(panner.m_Mesh, renderer->mesh);
}

TEST_F(WidgetsTest, FixedTimeParticleSystemStepsWithPhysicsAndFreezesOnStop) {
  engine::ParticleSystem* ps = nullptr;
  auto& fixed = Widget<FixedTimeParticleSystem>([&](FixedTimeParticleSystem& f) {
    ps = &f.sceneObject().AddComponent<engine::ParticleSystem>();
    // Keeps the system from starting by itself, so that its clock moves only when the widget
    // drives it.
    ps->main.playOnAwake = false;
    ps->emission.rateOverTime = 50;
    f.ps = ps;
  });
  fixed.Play();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FLOAT_EQ(ps->time(), 0);
  Advance(0.5, 1.0f / 30.0f);
  // Half a second holds 25 physics steps of 0.02 s, and the tolerance lets the count be off by
  // one.
  EXPECT_NEAR(ps->time(), 0.5f, 0.021f);
  EXPECT_NEAR(ps->time() / 0.02f, std::round(ps->time() / 0.02f), 1e-3f);  // whole steps
  const int count = ps->particleCount();
  EXPECT_GT(count, 0);

  // Stopping keeps both the clock and the living particles as they are; it does not clear them.
  fixed.Stop();
  const float frozen = ps->time();
  Advance(0.5);
  EXPECT_FLOAT_EQ(ps->time(), frozen);
  EXPECT_EQ(ps->particleCount(), count);

  fixed.Play();  // back to the start
  EXPECT_EQ(ps->particleCount(), 0);
}

// ---- interface components ----

TEST_F(WidgetsTest, ImageToggleShowsExactlyOneImage) {
  auto& toggle = world->CreateObject("Toggle").AddComponent<ImageToggle>();
  toggle.OnImage = &world->CreateObject("On", &toggle.node()).AddComponent<engine::Image>();
  toggle.OffImage = &world->CreateObject("Off", &toggle.node()).AddComponent<engine::Image>();

  // The state starts as off, so the first toggle shows the On image.
  toggle.Toggle();
  EXPECT_TRUE(toggle.m_State);
  EXPECT_TRUE(toggle.OnImage->sceneObject().activeSelf());
  EXPECT_FALSE(toggle.OffImage->sceneObject().activeSelf());
  toggle.Toggle();
  EXPECT_FALSE(toggle.OnImage->sceneObject().activeSelf());
  EXPECT_TRUE(toggle.OffImage->sceneObject().activeSelf());
}

TEST_F(WidgetsTest, ExtendedButtonReportsPressAndReleaseAfterItsOwnHandling) {
  auto& canvas = world->CreateObject("Canvas").AddComponent<engine::Canvas>();
  auto& o = world->CreateObject("Button", &canvas.node());
  o.AddComponent<engine::Image>();
  auto& button = o.AddComponent<ExtendedButton>();
  std::vector<std::string> seen;
  // The label records the button's own state at the moment of the callback. If the callbacks ran
  // ahead of the button's handling, the list would read down and up:pressed instead.
  button.onDown = [&] { seen.push_back(button.isPressed() ? "down:pressed" : "down"); };
  button.onUp = [&] { seen.push_back(button.isPressed() ? "up:pressed" : "up"); };

  engine::PointerEventData e;
  button.OnPointerDown(e);
  button.OnPointerUp(e);
  EXPECT_THAT(seen, ::testing::ElementsAre("down:pressed", "up"));

  button.onDown = nullptr;  // replaced by nothing: still safe
  EXPECT_NO_THROW(button.OnPointerDown(e));
}

TEST_F(WidgetsTest, ResetAnimationWhenDisabledPutsChildrenBackIntoTheirAnchors) {
  auto& canvas = world->CreateObject("Canvas").AddComponent<engine::Canvas>();
  auto& panel = engine::CreateRect(*world, "Panel", &canvas.node());
  panel.sceneObject().AddComponent<ResetAnimationWhenDisabled>();
  auto& child = engine::CreateRect(*world, "Child", &panel.node());
  child.Stretch();
  auto& grandchild = engine::CreateRect(*world, "Grandchild", &child.node());
  // Moves the stretched child away from its anchors on both corners, so that the reset has
  // something to undo.
  child.SetOffsetMin({30, -5});
  child.SetOffsetMax({12, 40});
  grandchild.SetOffsetMin({7, 7});
  const engine::Vec2 grandchildOffset = grandchild.offsetMin();

  // Deactivating the panel triggers the reset at once, with no step in between.
  panel.sceneObject().SetActive(false);
  EXPECT_EQ(child.offsetMin(), engine::Vec2::Zero());
  EXPECT_EQ(child.offsetMax(), engine::Vec2::Zero());
  // The reset goes one level deep: the child returns to its anchors, and the grandchild keeps its
  // own offset.
  EXPECT_EQ(grandchild.offsetMin(), grandchildOffset);
}

}  // namespace
