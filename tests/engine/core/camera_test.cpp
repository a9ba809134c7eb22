#include "engine/core/camera.h"

#include <cmath>

#include "support/harness.h"

namespace {

using engine::Camera;
using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Clip-space position of a world point through the camera's matrices.
Vec3 Ndc(const Camera& cam, Vec3 w) {
  engine::Mat4 m = cam.projectionMatrix() * cam.worldToCameraMatrix();
  float x = m.m[0] * w.x + m.m[4] * w.y + m.m[8] * w.z + m.m[12];
  float y = m.m[1] * w.x + m.m[5] * w.y + m.m[9] * w.z + m.m[13];
  float z = m.m[2] * w.x + m.m[6] * w.y + m.m[10] * w.z + m.m[14];
  float ww = m.m[3] * w.x + m.m[7] * w.y + m.m[11] * w.z + m.m[15];
  return {x / ww, y / ww, z / ww};
}

// A portrait phone screen, the size the camera's screen conversions are checked at.
class Cameras : public support::TestWorld {
 protected:
  Cameras() { SetScreen(1080, 1920); }

  void SetScreen(int w, int h) {
    world->screen().width = w;
    world->screen().height = h;
  }

  Camera& MakeCamera(bool ortho) {
    auto& cam = world->CreateObject("Camera").AddComponent<Camera>();
    cam.orthographic = ortho;
    cam.node().SetPosition({1, 2, -10});
    cam.node().SetEulerAngles({10, 20, 5});
    return cam;
  }
};

TEST_F(Cameras, WorldScreenRoundTrips) {
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Camera& cam = MakeCamera(ortho);
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3, -1, 5}, Vec3{-4, 6, 20}, Vec3{1, 2, 100}}) {
      Vec3 s = cam.WorldToScreenPoint(p);
      ExpectNear(cam.ScreenToWorldPoint(s), p, 2e-3f * (1 + std::fabs(s.z)));
      Vec3 v = cam.WorldToViewportPoint(p);
      EXPECT_NEAR(v.x * 1080, s.x, 1e-2f);
      ExpectNear(cam.ViewportToWorldPoint(v), p, 2e-3f * (1 + std::fabs(s.z)));
      // The matrices agree with the direct projection.
      Vec3 ndc = Ndc(cam, p);
      EXPECT_NEAR((ndc.x + 1) / 2, v.x, 1e-4f);
      EXPECT_NEAR((ndc.y + 1) / 2, v.y, 1e-4f);
    }
    world->Destroy(cam.sceneObject());
    Step();
  }
}

TEST_F(Cameras, ProjectionOfKnownPoints) {
  auto& cam = world->CreateObject("Camera").AddComponent<Camera>();  // at the origin, +Z
  cam.fieldOfView = 90;
  // On the forward axis: the screen's centre, at its distance.
  ExpectNear(cam.WorldToScreenPoint({0, 0, 7}), {540, 960, 7}, 1e-3f);
  // With a 90 degree field of view the top edge is as high as the point is far; +X is right.
  ExpectNear(cam.WorldToScreenPoint({0, 4, 4}), {540, 1920, 4}, 1e-2f);
  EXPECT_GT(cam.WorldToScreenPoint({1, 0, 4}).x, 540);
  EXPECT_LT(cam.WorldToScreenPoint({0, 0, -4}).z, 0);  // behind the camera
  // Depth runs from -1 at the near plane to +1 at the far plane.
  EXPECT_NEAR(Ndc(cam, {0, 0, cam.nearClipPlane}).z, -1, 1e-4f);
  EXPECT_NEAR(Ndc(cam, {0, 0, cam.farClipPlane}).z, 1, 1e-3f);

  cam.orthographic = true;
  cam.orthographicSize = 2.25f;
  ExpectNear(cam.WorldToScreenPoint({0, 2.25f, 3}), {540, 1920, 3}, 1e-2f);
  ExpectNear(cam.WorldToScreenPoint({2.25f * 1080 / 1920, 0, 3}), {1080, 960, 3}, 1e-2f);
  EXPECT_NEAR(Ndc(cam, {5, 5, cam.nearClipPlane}).z, -1, 1e-4f);
  EXPECT_NEAR(Ndc(cam, {5, 5, cam.farClipPlane}).z, 1, 1e-4f);
  cam.orthographicSize = 0;  // degenerate settings give finite answers
  cam.fieldOfView = 0;
  EXPECT_TRUE(std::isfinite(cam.WorldToScreenPoint({1, 1, 1}).x));
}

// A scene framed for a 9:16 phone: on a taller (narrower) phone the sides stay where they were
// and the vertical view widens; on a wider screen the vertical view is the one set.
TEST_F(Cameras, NarrowerScreensKeepTheReferenceWidth) {
  auto& cam = world->CreateObject("Camera").AddComponent<Camera>();  // at the origin, +Z
  cam.fieldOfView = 68;
  cam.fitWidthBelowAspect = 9.0f / 16.0f;
  SetScreen(1080, 1920);
  const float width = cam.horizontalFieldOfView();
  // The point on the right edge of the reference screen, and the one on its top edge.
  const float half = std::tan(width * engine::kDeg2Rad / 2) * 10;
  const Vec3 rightEdge{half, 0, 10}, topEdge{0, std::tan(34 * engine::kDeg2Rad) * 10, 10};
  EXPECT_NEAR(cam.WorldToViewportPoint(rightEdge).x, 1, 1e-4f);
  const struct {
    int w, h;
    bool narrower;
  } screens[] = {{1080, 2340, true},  {1080, 2520, true},  {443, 960, true},
                 {1920, 1080, false}, {2340, 1080, false}, {1080, 1080, false}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    SetScreen(s.w, s.h);
    if (s.narrower) {
      EXPECT_NEAR(cam.horizontalFieldOfView(), width, 1e-3f);
      EXPECT_GT(cam.verticalFieldOfView(), 68);
      EXPECT_NEAR(cam.WorldToViewportPoint(rightEdge).x, 1, 1e-4f);
      EXPECT_LT(cam.WorldToViewportPoint(topEdge).y, 1);  // more is seen above and below
      EXPECT_NEAR(Ndc(cam, rightEdge).x, 1, 1e-4f);       // the matrices agree
    } else {
      EXPECT_FLOAT_EQ(cam.verticalFieldOfView(), 68);
      EXPECT_NEAR(cam.WorldToViewportPoint(topEdge).y, 1, 1e-4f);
      EXPECT_GT(cam.horizontalFieldOfView(), width);
    }
    // What is seen at a pixel is what its ray goes through.
    const Vec3 seen = cam.ScreenToWorldPoint({0, 0, 10});
    EXPECT_NEAR(cam.WorldToScreenPoint(seen).x, 0, 1e-2f);
    const engine::Ray ray = cam.ScreenPointToRay({0, 0, 0});
    ExpectNear(ray.GetPoint(Dot(seen - ray.origin, ray.direction)), seen, 1e-3f);
  }
  // Off, every screen keeps the vertical field of view.
  cam.fitWidthBelowAspect = 0;
  SetScreen(443, 960);
  EXPECT_FLOAT_EQ(cam.verticalFieldOfView(), 68);
  EXPECT_LT(cam.horizontalFieldOfView(), width);
  EXPECT_NEAR(Camera::HorizontalToVerticalFieldOfView(
                  Camera::VerticalToHorizontalFieldOfView(50, 0.4f), 0.4f),
              50, 1e-3f);
}

TEST_F(Cameras, RayThroughTheCentre) {
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Camera& cam = MakeCamera(ortho);
    engine::Ray ray = cam.ScreenPointToRay({540, 960, 0});
    Vec3 fwd = cam.node().forward();
    ExpectNear(ray.direction, fwd, 1e-4f);
    ExpectNear(ray.origin, cam.node().position() + fwd * cam.nearClipPlane, 1e-4f);
    // Off-centre rays pass through what is seen at that pixel.
    Vec3 target = cam.ScreenToWorldPoint({100, 1700, 12});
    engine::Ray r2 = cam.ScreenPointToRay({100, 1700, 0});
    EXPECT_NEAR(std::fabs(r2.direction.Length() - 1), 0, 1e-5f);
    Vec3 along = r2.GetPoint(Dot(target - r2.origin, r2.direction));
    ExpectNear(along, target, 1e-3f);
    world->Destroy(cam.sceneObject());
    Step();
  }
}

TEST_F(Cameras, MainCamera) {
  EXPECT_EQ(Camera::Main(*world), nullptr);
  auto& first = world->CreateObject("First").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(*world), &first);
  auto& tagged = world->CreateObject("Main").AddComponent<Camera>();
  tagged.sceneObject().tag = "MainCamera";
  EXPECT_EQ(Camera::Main(*world), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Main(*world), &first);
  first.sceneObject().SetActive(false);
  EXPECT_EQ(Camera::Main(*world), nullptr);
}

}  // namespace

// A frame composes the view for part of the screen: the line of sight meets the screen at the
// frame's centre, the field of view spans the frame's height, and the matrices, the conversions
// and their inverses agree with each other.
TEST_F(Cameras, AFrameComposesTheViewForPartOfTheScreen) {
  SetScreen(1920, 1080);
  Camera& cam = world->CreateObject("Framed").AddComponent<Camera>();
  cam.fieldOfView = 40;
  cam.frameMin = {0, 0};
  cam.frameMax = {0.5f, 1};
  EXPECT_NEAR(cam.frameAspect(), 960.0f / 1080.0f, 1e-5f);
  // Straight ahead lands in the middle of the frame, not of the screen.
  Vec3 ahead = cam.WorldToViewportPoint({0, 0, 10});
  EXPECT_NEAR(ahead.x, 0.25f, 1e-5f);
  EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
  // The frame's top edge is half the field of view above the line of sight.
  const float up = std::tan(20 * engine::kDeg2Rad) * 10;
  EXPECT_NEAR(cam.WorldToViewportPoint({0, up, 10}).y, 1.0f, 1e-4f);
  // Narrower than fitWidthBelowAspect: the frame keeps that aspect's horizontal view.
  cam.fitWidthBelowAspect = 1.5f;
  const float half = std::tan(20 * engine::kDeg2Rad) * 1.5f * 10;
  EXPECT_NEAR(cam.WorldToViewportPoint({half, 0, 10}).x, 0.5f, 1e-4f);
  // A frame lower than the screen widens the screen's view in proportion.
  cam.fitWidthBelowAspect = 0;
  cam.frameMin = {0.2f, 0.25f};
  cam.frameMax = {0.7f, 0.75f};
  EXPECT_NEAR(std::tan(cam.verticalFieldOfView() * engine::kDeg2Rad * 0.5f),
              2 * std::tan(20 * engine::kDeg2Rad), 1e-4f);
  cam.node().SetPosition({1, 2, -10});
  cam.node().SetEulerAngles({10, 20, 5});
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3, -1, 5}, Vec3{-4, 6, 20}}) {
    Vec3 v = cam.WorldToViewportPoint(p);
    ExpectNear(cam.ViewportToWorldPoint(v), p, 2e-3f * (1 + std::fabs(v.z)));
    Vec3 ndc = Ndc(cam, p);
    EXPECT_NEAR((ndc.x + 1) / 2, v.x, 1e-4f);
    EXPECT_NEAR((ndc.y + 1) / 2, v.y, 1e-4f);
  }
}
