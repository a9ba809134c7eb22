/*
 * Builds the duel's tables in code: trees of objects carrying drawn pieces, colliders and game
 * components. RegisterTables registers one builder per seat count and one for the flying bullet. A
 * table gets its participants first and its props afterwards. For each participant the ragdoll
 * comes first, because the skin, looks, gun and blood are attached to its bones by path.
 * References between components are filled in once the objects they point to exist. Positions are
 * local to the parent, and a drawn piece gets its size by scaling a shape from the shared palette.
 */
#include "game/scenes/tables.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/scenes/animations.h"
#include "game/scenes/names.h"
#include "game/scenes/palette.h"
#include "game/scenes/scene_controls.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "game/duel/bullet_script.h"
#include "game/duel/bullets.h"
#include "game/duel/collision_detector.h"
#include "game/duel/cylender_rotator.h"
#include "game/duel/player_controller.h"
#include "game/duel/ragdoll_controller.h"
#include "game/duel/random_nickname.h"
#include "game/duel/select_random_skin.h"
#include "game/duel/triggered_by_animation.h"
#include "game/duel/weight_controller.h"

namespace content {

namespace {

using engine::Color;
using engine::Node;
using engine::SceneObject;
using engine::Vec3;
using engine::World;

// Serves both as the registered template name and as each player's BulletTemplate, so the two
// cannot drift apart.
constexpr const char* kBulletTemplate = "Bullet";

const std::vector<std::string> kNicknames = {
    "Billy the Kid", "Calamity Jane", "Doc",          "Wild Bill", "Sundance", "Belle Starr",
    "Black Bart",    "Dutch",         "Annie Oakley", "Jesse",     "Cassidy",  "Lefty"};

// Body colours per seat, so that the participants of a table are told apart at a glance. No
// seat wears red: red on the screen is blood.
struct SeatColours {
  Color skin, shirt, trousers, hair;
};
// Participants index this by seat modulo 4, so a fifth seat would wear the first one's colours.
// The shirt colour also dyes the seat's bandana.
constexpr std::array<SeatColours, 4> kSeatColours = {{
    {{0.93f, 0.76f, 0.62f, 1},
     {0.20f, 0.45f, 0.80f, 1},
     {0.25f, 0.22f, 0.20f, 1},
     {0.35f, 0.22f, 0.12f, 1}},
    {{0.80f, 0.60f, 0.45f, 1},
     {0.52f, 0.30f, 0.68f, 1},
     {0.30f, 0.26f, 0.22f, 1},
     {0.12f, 0.10f, 0.08f, 1}},
    {{0.55f, 0.38f, 0.26f, 1},
     {0.90f, 0.72f, 0.25f, 1},
     {0.18f, 0.20f, 0.28f, 1},
     {0.08f, 0.07f, 0.06f, 1}},
    {{0.90f, 0.70f, 0.55f, 1},
     {0.25f, 0.62f, 0.35f, 1},
     {0.35f, 0.30f, 0.25f, 1},
     {0.60f, 0.45f, 0.25f, 1}},
}};

constexpr Color kGunMetal{0.30f, 0.30f, 0.34f, 1};
constexpr Color kWood{0.45f, 0.28f, 0.15f, 1};
constexpr Color kDarkWood{0.28f, 0.17f, 0.09f, 1};
constexpr Color kFelt{0.12f, 0.42f, 0.25f, 1};
constexpr Color kBrass{0.85f, 0.68f, 0.25f, 1};
constexpr Color kEyes{0.06f, 0.05f, 0.05f, 1};
constexpr Color kLampLight{1.0f, 0.80f, 0.55f, 1};
// Blood: a deep, pure red that nothing else in the scene wears.
constexpr Color kBloodBright{0.80f, 0.02f, 0.02f, 1};
constexpr Color kBloodDark{0.45f, 0.0f, 0.0f, 1};
// The revolver is drawn this much larger than life, so that it reads at phone size.
constexpr float kGunLook = 1.5f;

SceneObject& Child(Node& parent, const char* name, Vec3 position = {}, Vec3 euler = {}) {
  SceneObject& o = parent.sceneObject().world().CreateObject(name, &parent);
  o.node().SetLocalPosition(position);
  o.node().SetLocalEulerAngles(euler);
  return o;
}

// The descendant at `path` ("Pelvis/Spine/Head"), one child name per step.
Node& Find(Node& from, std::string_view path) {
  // For "Pelvis/Spine/Head" the first slash is at 6, so the step looks up "Pelvis" and leaves
  // "Spine/Head". The last name has no slash: substr then takes the whole rest and the path
  // becomes empty. Precondition: each name exists below the one before it, as there is no
  // not-found result.
  Node* n = &from;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    n = n->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return *n;
}

// A one-shot burst that hides its object when it is done.
SceneObject& Burst(Node& parent, const char* name, Vec3 position, Color from, Color to, int count,
                   float speed, float size, float lifetime, float gravity) {
  SceneObject& o = Child(parent, name, position);
  auto& ps = o.AddComponent<engine::ParticleSystem>();
  ps.main.duration = 0.3f;
  ps.main.looping = false;
  ps.main.playOnAwake = true;
  // The given lifetime, speed and size are upper ends of a range. The blood's lifetime of 1.4, for
  // example, spreads from 0.84 to 1.4 s, so the particles do not vanish together.
  ps.main.startLifetime = {lifetime * 0.6f, lifetime};
  ps.main.startSpeed = {speed * 0.5f, speed};
  ps.main.startSize = {size * 0.5f, size};
  ps.main.startColor = {from, to};
  ps.main.gravityModifier = gravity;
  // Particles already in the air stay where they are in the world when the hand or head carrying
  // the effect moves on.
  ps.main.simulationSpace = engine::ParticleSpace::World;
  // With no steady rate, the burst at time 0 is the sole source of particles, which is what makes
  // the effect a one-shot.
  ps.emission.rateOverTime = 0;
  ps.emission.bursts = {{0, count, 1, 0.01f}};
  ps.shape.shape = engine::ParticleShape::Cone;
  ps.shape.angle = 20;
  ps.shape.radius = 0.01f;
  ps.Reserve();
  o.AddComponent<FxAutoHide>();
  // Starts hidden, so nothing plays while the table is being built. Showing the object is what
  // sets the effect off, and FxAutoHide puts it back into this state afterwards.
  o.SetActive(false);
  return o;
}

// The drawn body: a capsule (or, for the pelvis, a capsule lying sideways) per bone.
void DressBones(Node& root, const SeatColours& colours) {
  Palette& p = WorldPalette();
  struct Piece {
    const char* path;
    Color color;
  };
  const Color skin = colours.skin, shirt = colours.shirt, legs = colours.trousers;
  const std::vector<Piece> pieces = {
      {"Pelvis", legs},
      {"Pelvis/Spine", shirt},
      {"Pelvis/Spine/Head", skin},
      {"Pelvis/Spine/UpperArm.L", shirt},
      {"Pelvis/Spine/UpperArm.L/LowerArm.L", skin},
      {"Pelvis/Spine/UpperArm.R", shirt},
      {"Pelvis/Spine/UpperArm.R/LowerArm.R", skin},
      {"Pelvis/UpperLeg.L", legs},
      {"Pelvis/UpperLeg.L/LowerLeg.L", legs},
      {"Pelvis/UpperLeg.R", legs},
      {"Pelvis/UpperLeg.R/LowerLeg.R", legs},
  };
  for (const Piece& piece : pieces) {
    Node& bone = Find(root, piece.path);
    // The size is read from the bone's collider, so the drawn body keeps matching the ragdoll if
    // its proportions change. A bone without a capsule gets no skin piece.
    auto* capsule = bone.sceneObject().GetComponent<engine::CapsuleCollider>();
    if (!capsule) continue;
    const float d = capsule->radius() * 2;
    // The larger of height and diameter is used, so a short capsule is drawn no flatter than a
    // ball. With radius 0.1 and height 0.15, d is 0.2 and h is 0.1 instead of 0.075.
    const float h = std::max(capsule->height(), d) / 2;
    // The drawn capsule stands along Y; a quarter turn about Z lays it along X, as the collider
    // lies.
    const bool sideways = capsule->direction() == engine::CapsuleDirection::X;
    AddPiece(bone, "Skin", p.capsule, piece.color, {}, {d, h, d},
             sideways ? Vec3{0, 0, 90} : Vec3{});
  }
  // A face: eyes, brows and hair, looking where the body looks (+Z).
  Node& head = Find(root, "Pelvis/Spine/Head");
  // A side of -1 is the right one, at negative x. Multiplying the x offset and the brow's tilt by
  // it mirrors both: x is -0.038 for the right eye and 0.038 for the left, and the brows tilt by 8
  // and -8 degrees.
  for (float side : {-1.0f, 1.0f}) {
    AddPiece(head, side < 0 ? "EyeR" : "EyeL", p.sphere, kEyes, {0.038f * side, 0.03f, 0.088f},
             {0.032f, 0.04f, 0.02f});
    AddPiece(head, side < 0 ? "BrowR" : "BrowL", p.box, colours.hair, {0.04f * side, 0.068f, 0.09f},
             {0.05f, 0.012f, 0.012f}, {0, 0, -8 * side});
  }
  // Green and blue are reduced more than red, so the nose comes out darker and warmer than the
  // face and stays visible on it.
  const Color nose{colours.skin.r * 0.92f, colours.skin.g * 0.85f, colours.skin.b * 0.8f, 1};
  AddPiece(head, "Nose", p.sphere, nose, {0, 0.0f, 0.1f}, {0.03f, 0.04f, 0.03f});
  AddPiece(head, "Hair", p.sphere, colours.hair, {0, 0.05f, -0.012f}, {0.205f, 0.17f, 0.2f});
}

// Alternative hats on the head and outfits on the torso; one of each is shown per table.
void AddLooks(Node& root, int seat) {
  Palette& p = WorldPalette();
  Node& head = Find(root, "Pelvis/Spine/Head");
  SceneObject& hats = Child(head, "Hats");
  // Sits on the parent whose direct children are the alternatives. Each hat therefore needs one
  // child object of its own holding all its pieces; a piece placed directly under Hats would count
  // as another choice.
  hats.AddComponent<SelectRandomSkin>();
  {
    SceneObject& cowboy = Child(hats.node(), "CowboyHat", {0, 0.1f, 0});
    AddPiece(cowboy.node(), "Brim", p.cylinder, kWood, {}, {0.36f, 0.02f, 0.36f});
    AddPiece(cowboy.node(), "Crown", p.cylinder, kWood, {0, 0.06f, 0}, {0.2f, 0.12f, 0.2f});
    SceneObject& bowler = Child(hats.node(), "Bowler", {0, 0.1f, 0});
    AddPiece(bowler.node(), "Brim", p.cylinder, Color{0.1f, 0.1f, 0.1f, 1}, {},
             {0.26f, 0.02f, 0.26f});
    AddPiece(bowler.node(), "Dome", p.sphere, Color{0.1f, 0.1f, 0.1f, 1}, {0, 0.04f, 0},
             {0.2f, 0.14f, 0.2f});
    SceneObject& bandana = Child(hats.node(), "Bandana", {0, 0.05f, 0});
    // Indexes the colours without a modulo, so `seat` must already be reduced to 0..3, as
    // BuildParticipant does.
    AddPiece(bandana.node(), "Cloth", p.sphere, kSeatColours[static_cast<std::size_t>(seat)].shirt,
             {}, {0.21f, 0.1f, 0.21f});
    // An alternative with nothing to draw: when it is the one shown, the head stays bare.
    Child(hats.node(), "Bareheaded");
  }
  Node& spine = Find(root, "Pelvis/Spine");
  SceneObject& outfits = Child(spine, "Outfits");
  outfits.AddComponent<SelectRandomSkin>();
  {
    SceneObject& vest = Child(outfits.node(), "Vest");
    AddPiece(vest.node(), "Front", p.box, Color{0.36f, 0.24f, 0.14f, 1}, {0, 0, 0.1f},
             {0.26f, 0.4f, 0.06f});
    AddPiece(vest.node(), "Back", p.box, Color{0.36f, 0.24f, 0.14f, 1}, {0, 0, -0.1f},
             {0.26f, 0.4f, 0.06f});
    SceneObject& poncho = Child(outfits.node(), "Poncho", {0, 0.08f, 0});
    AddPiece(poncho.node(), "Cloth", p.cylinder, Color{0.75f, 0.55f, 0.3f, 1}, {},
             {0.5f, 0.18f, 0.38f});
    SceneObject& coat = Child(outfits.node(), "LongCoat", {0, -0.1f, 0});
    AddPiece(coat.node(), "Cloth", p.capsule, Color{0.40f, 0.30f, 0.22f, 1}, {},
             {0.34f, 0.34f, 0.27f});
    AddPiece(coat.node(), "Collar", p.box, Color{0.32f, 0.24f, 0.17f, 1}, {0, 0.3f, 0.05f},
             {0.3f, 0.06f, 0.22f});
    SceneObject& badge = Child(outfits.node(), "SheriffBadge", {0.07f, 0.08f, 0.15f});
    AddPiece(badge.node(), "Star", p.cylinder, kBrass, {}, {0.06f, 0.01f, 0.06f}, {90, 0, 0});
  }
}

// What BuildParticipant needs from a finished gun to wire the player and the animation receivers.
// The pointers own nothing; the objects belong to the world.
struct Gun {
  SceneObject* gun = nullptr;
  engine::Animator* animator = nullptr;
  CylenderRotator* cylinder = nullptr;
  SceneObject* muzzle = nullptr;
  SceneObject* muzzleFlash = nullptr;
};

// The revolver in the right hand: the barrel points along the forearm, so raising the arm
// aims it. Its cylinder swings out on a holder (the gun's animation) and counts the bullets.
Gun BuildGun(Node& hand, const engine::Ref<engine::Camera>& camera) {
  Palette& p = WorldPalette();
  Gun out;
  // The quarter turn about X points the gun's own +Z, along which the barrel is built, down the
  // forearm's -Y. All offsets below are in this turned frame.
  SceneObject& gun = Child(hand, "Gun", {0, -0.17f, 0.03f}, {90, 0, 0});
  out.gun = &gun;
  // The drawn revolver, larger than life around the gun's own origin (the parts that move and
  // count keep their true size and place).
  SceneObject& look = Child(gun.node(), "Look");
  look.node().SetLocalScale({kGunLook, kGunLook, kGunLook});
  AddPiece(look.node(), "Frame", p.box, kGunMetal, {0, 0.02f, 0.03f}, {0.035f, 0.06f, 0.1f});
  AddPiece(look.node(), "Barrel", p.box, kGunMetal, {0, 0.04f, 0.14f}, {0.022f, 0.022f, 0.16f});
  AddPiece(look.node(), "Grip", p.box, kWood, {0, -0.04f, -0.03f}, {0.03f, 0.08f, 0.035f},
           {-15, 0, 0});
  AddPiece(look.node(), "Hammer", p.box, kGunMetal, {0, 0.055f, -0.02f}, {0.012f, 0.025f, 0.02f},
           {-30, 0, 0});
  AddPiece(look.node(), "Sight", p.box, kBrass, {0, 0.055f, 0.215f}, {0.006f, 0.012f, 0.012f});

  SceneObject& holder = Child(gun.node(), "CylinderHolder", {0, 0.035f, 0.04f});
  SceneObject& cyl = Child(holder.node(), "Cylinder");
  // The drum hangs on the moving holder and not under Look, so it does not inherit the enlargement
  // and multiplies its own size by kGunLook: 0.05 becomes 0.075 across.
  AddPiece(cyl.node(), "Drum", p.cylinder, kGunMetal, {},
           {0.05f * kGunLook, 0.045f * kGunLook, 0.05f * kGunLook}, {90, 0, 0});
  auto& body = cyl.AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, the cylinder stays in its holder and follows the gun's
  // animation instead of being pushed by the physics step.
  body.SetKinematic(true);
  body.SetUseGravity(false);
  SceneObject& chambers = Child(cyl.node(), "ChamberBullets");
  for (int k = 0; k < 6; ++k) {
    // Six chambers 60 degrees apart on a circle of radius 0.015. Chamber 0 is at the top, (0,
    // 0.015), and chamber 3 at the bottom, (0, -0.015).
    const float a = static_cast<float>(k) * 60.0f * engine::kDeg2Rad;
    SceneObject& b = AddPiece(chambers.node(), ("Chamber" + std::to_string(k)).c_str(), p.cylinder,
                              kBrass, {std::sin(a) * 0.015f, std::cos(a) * 0.015f, 0},
                              {0.01f, 0.025f, 0.01f}, {90, 0, 0});
    // The same tag as the flying bullet's, the one CollisionDetector names as its bullet tag. The
    // pieces start hidden, so a fresh gun shows no loaded chamber.
    b.tag = CollisionDetector::k_BulletTag;
    b.SetActive(false);
  }
  // Shares the position of chamber 0: the sine of 0 gives x = 0 and the cosine gives y = 0.015.
  // Changing the chamber circle's radius means moving this too.
  SceneObject& trigger = Child(cyl.node(), "ChamberTrigger", {0, 0.015f, 0});
  auto& volume = trigger.AddComponent<engine::SphereCollider>();
  volume.SetRadius(0.01f);
  volume.SetTrigger(true);
  auto& detector = trigger.AddComponent<CollisionDetector>();

  SceneObject& muzzle = Child(gun.node(), "Muzzle", {0, 0.04f, 0.23f});
  out.muzzle = &muzzle;
  // The offset carries the flash from the true-size muzzle to the mouth of the enlarged barrel.
  // That barrel ends at (0.14 + 0.08) * 1.5 = 0.33 along z, which is 0.23 + 0.1, and its height is
  // 0.04 * 1.5 = 0.06, which is 0.04 + 0.02. A new kGunLook needs a new offset.
  out.muzzleFlash = &Burst(muzzle.node(), "MuzzleFlash", {0, 0.02f, 0.1f}, Color{1, 0.95f, 0.5f, 1},
                           Color{1, 0.55f, 0.1f, 1}, 30, 2.6f, 0.07f, 0.16f, 0);
  SceneObject& shootFx =
      Burst(gun.node(), "CylinderShootFx", {0, 0.035f, 0.04f}, Color{1, 0.8f, 0.3f, 1},
            Color{1, 1, 1, 1}, 10, 0.8f, 0.02f, 0.2f, 0);
  SceneObject& failFx =
      Burst(gun.node(), "CylinderFailFx", {0, 0.035f, 0.04f}, Color{0.7f, 0.7f, 0.7f, 1},
            Color{0.4f, 0.4f, 0.4f, 1}, 8, 0.3f, 0.03f, 0.5f, -0.05f);
  SceneObject& spinTarget = Child(gun.node(), "CylinderSpinTarget", {0, 0.2f, 0.1f});
  SceneObject& pointer = Child(gun.node(), "CylinderPointer", {0, 0.07f, 0.04f});
  AddPiece(pointer.node(), "Tip", p.box, Color::Red(), {}, {0.01f, 0.02f, 0.01f});
  pointer.SetActive(false);

  auto& animator = gun.AddComponent<engine::Animator>();
  animator.SetController(GunController());
  out.animator = &animator;

  // Added after the body, animator, chambers, pointer and effects, because it takes the address of
  // each.
  auto& rotator = cyl.AddComponent<CylenderRotator>();
  rotator.Body = &body;
  rotator.GunAnimation = &animator;
  rotator.ChamberBullets = &chambers;
  rotator.IsOnScreen = false;
  rotator.MainCamera = camera;
  rotator.TargetPosition = &spinTarget;
  rotator.SpinForce = 30.0f;
  rotator.Pointer = &pointer;
  rotator.FailFx = &failFx;
  rotator.ShootFx = &shootFx;
  // The detector was created before the rotator, so this link can be made only now.
  detector.Cylender = &rotator;
  out.cylinder = &rotator;
  return out;
}

// The row of six bullets on the table in front of a seat.
SceneObject& BuildBulletRow(Node& root) {
  Palette& p = WorldPalette();
  // Local to the seat, whose +Z faces the table's centre, so a positive z puts the row in front of
  // the participant. The bullets are 0.05 tall about their middle, so their feet are at 0.03 -
  // 0.025 = 0.005 above kTableHeight, just clear of the felt.
  SceneObject& row = Child(root, "BulletRow", {-0.25f, kTableHeight + 0.03f, 0.42f});
  for (int k = 0; k < 6; ++k)
    AddPiece(row.node(), ("Bullet" + std::to_string(k)).c_str(), p.cylinder, kBrass,
             {static_cast<float>(k) * 0.035f, 0, 0}, {0.012f, 0.05f, 0.012f});
  row.AddComponent<Bullets>();
  return row;
}

// Where seat `seat` of a table of `seats` stands: the human nearest the camera (-Z), the
// opponents in seating order on an arc across the far side, left to right as the camera sees
// them, so that a portrait screen shows them all.
Vec3 SeatPosition(int seat, int seats) {
  float degrees = 180.0f;
  if (seat > 0) {
    const float spread = seats == 4 ? 70.0f : 50.0f;  // either side of the far point
    // With two seats the single opponent sits at the far point, and this case also avoids dividing
    // by seats - 2 = 0. With three, the opponents get -50 and 50 degrees. With four, they get -70,
    // 0 and 70: for seat 2, -70 + 140 * 1 / 2 = 0.
    degrees = seats == 2 ? 0.0f
                         : -spread + 2.0f * spread * static_cast<float>(seat - 1) /
                                         static_cast<float>(seats - 2);
  }
  const float a = degrees * engine::kDeg2Rad;
  // Zero degrees points along +Z and the angle grows towards +X. The human's 180 degrees therefore
  // gives z = -kSeatRadius, and an opponent at -50 degrees has a negative x.
  return {std::sin(a) * kSeatRadius, 0, std::cos(a) * kSeatRadius};
}

// What stands on and around the table, for the eye only (no colliders, nothing that moves):
// a bottle, glasses and cards on the felt, a rug under it and the lamp over it, whose light
// is the table's own.
void BuildTableDressing(Node& table) {
  Palette& p = WorldPalette();
  // The felt's upper face is 0.003 above kTableHeight, so this height keeps the undersides of the
  // props from sharing a plane with it.
  const float top = kTableHeight + 0.005f;
  SceneObject& onTable = Child(table, "OnTable");
  Node& t = onTable.node();
  const Color bottleGlass{0.25f, 0.42f, 0.18f, 1};
  SceneObject& bottle = Child(t, "Bottle", {0.52f, top, 0.12f});
  AddPiece(bottle.node(), "Body", p.cylinder, bottleGlass, {0, 0.11f, 0}, {0.08f, 0.22f, 0.08f});
  AddPiece(bottle.node(), "Shoulder", p.sphere, bottleGlass, {0, 0.22f, 0}, {0.08f, 0.06f, 0.08f});
  AddPiece(bottle.node(), "Neck", p.cylinder, bottleGlass, {0, 0.28f, 0}, {0.03f, 0.1f, 0.03f});
  AddPiece(bottle.node(), "Label", p.cylinder, Color{0.92f, 0.85f, 0.65f, 1}, {0, 0.1f, 0},
           {0.082f, 0.07f, 0.082f});
  const Color glass{0.75f, 0.8f, 0.82f, 1}, whisky{0.78f, 0.48f, 0.15f, 1};
  const Vec3 glasses[] = {{0.42f, top, 0.3f}, {-0.5f, top, 0.2f}};
  for (std::size_t i = 0; i < std::size(glasses); ++i) {
    SceneObject& g = Child(t, i ? "GlassB" : "GlassA", glasses[i]);
    AddPiece(g.node(), "Glass", p.cylinder, glass, {0, 0.035f, 0}, {0.06f, 0.07f, 0.06f});
    // Slightly wider than the glass, 0.062 against 0.06. Both colours are opaque, so a drink of
    // the same width or less would be hidden inside.
    AddPiece(g.node(), "Whisky", p.cylinder, whisky, {0, 0.05f, 0}, {0.062f, 0.03f, 0.062f});
  }
  SceneObject& cards = Child(t, "Cards", {-0.3f, top, -0.32f}, {0, 25, 0});
  AddPiece(cards.node(), "Deck", p.box, Color{0.95f, 0.95f, 0.92f, 1}, {0, 0.012f, 0},
           {0.07f, 0.024f, 0.1f});
  // Lies on the deck, whose top is at 0.024: the back spans 0.0235 to 0.0255 and so shows 0.0015
  // above it.
  AddPiece(cards.node(), "Back", p.box, Color{0.15f, 0.2f, 0.55f, 1}, {0, 0.0245f, 0},
           {0.066f, 0.002f, 0.096f});
  // Three loose cards beside the deck, stepping 0.03 in x from 0.1 to 0.16 and turned by -20, 0
  // and 20 degrees, which fans them out.
  for (int k = 0; k < 3; ++k)
    AddPiece(cards.node(), ("Card" + std::to_string(k)).c_str(), p.box,
             Color{0.97f, 0.97f, 0.94f, 1}, {0.1f + 0.03f * static_cast<float>(k), 0.002f, 0.02f},
             {0.07f, 0.002f, 0.1f}, {0, -20.0f + 20.0f * static_cast<float>(k), 0});

  SceneObject& rug = Child(table, "Rug", {0, 0.003f, 0.1f});
  // The three rug layers have the same thickness but rise by 0.001 each, and each is smaller than
  // the one below. The step keeps their upper faces apart, as faces in one plane would flicker;
  // the shrinking leaves the lower layer showing as a border.
  AddPiece(rug.node(), "Weave", p.box, Color{0.17f, 0.22f, 0.22f, 1}, {}, {2.5f, 0.004f, 2.1f});
  AddPiece(rug.node(), "Border", p.box, Color{0.5f, 0.37f, 0.2f, 1}, {0, 0.001f, 0},
           {2.3f, 0.004f, 1.9f});
  AddPiece(rug.node(), "Field", p.box, Color{0.32f, 0.15f, 0.1f, 1}, {0, 0.002f, 0},
           {2.16f, 0.004f, 1.76f});

  // The lamp hangs from the ceiling over the middle of the table and lights it warmly.
  SceneObject& lamp = Child(table, "Lamp", {0, 2.75f, 0});
  AddPiece(lamp.node(), "Cord", p.cylinder, Color{0.1f, 0.1f, 0.1f, 1}, {0, 1.2f, 0},
           {0.015f, 2.3f, 0.015f});
  AddPiece(lamp.node(), "Shade", p.cylinder, Color{0.14f, 0.3f, 0.2f, 1}, {0, 0.05f, 0},
           {0.46f, 0.12f, 0.46f});
  AddPiece(lamp.node(), "Cap", p.sphere, Color{0.14f, 0.3f, 0.2f, 1}, {0, 0.1f, 0},
           {0.3f, 0.14f, 0.3f});
  AddGlowPiece(lamp.node(), "Bulb", p.sphere, Color{1, 0.93f, 0.7f, 1}, {0, -0.02f, 0},
               {0.12f, 0.1f, 0.12f});
  // Placed below the shade's lower edge, which is at -0.01 in the lamp's frame. The light ends up
  // at 2.75 - 0.15 = 2.6 above the table's origin, so its range of 4.2 reaches past the floor.
  SceneObject& glow = Child(lamp.node(), "LampLight", {0, -0.15f, 0});
  auto& light = glow.AddComponent<engine::Light>();
  light.type = engine::Light::Type::Point;
  light.color = kLampLight;
  light.intensity = 1.5f;
  light.range = 4.2f;

  // The saloon's back wall behind the opponents: a window with the day outside, a poster, a
  // shelf of bottles over the bar, a wainscot and two wall lamps.
  SceneObject& saloon = Child(table, "Saloon");
  Node& w = saloon.node();
  constexpr float kWall = 4.38f;  // just in front of the back wall's face
  AddPiece(w, "Wainscot", p.box, kDarkWood, {0, 0.5f, kWall}, {30, 1.0f, 0.04f});
  AddPiece(w, "Rail", p.box, kWood, {0, 1.02f, kWall - 0.02f}, {30, 0.06f, 0.06f});
  SceneObject& window = Child(w, "Window", {1.55f, 2.2f, kWall});
  // The window is layered towards the room by smaller z. The frame's face is at -0.025, the two
  // panes' at -0.03 and the bars' at -0.045, so each part shows in front of the one before it.
  AddPiece(window.node(), "Frame", p.box, kDarkWood, {}, {1.2f, 1.3f, 0.05f});
  AddGlowPiece(window.node(), "Sky", p.box, Color{0.62f, 0.78f, 0.9f, 1}, {0, 0.12f, -0.02f},
               {1.04f, 0.9f, 0.02f});
  // The land's top edge is at -0.42 + 0.11 = -0.31 and the sky's lower edge at 0.12 - 0.45 =
  // -0.33. The small overlap leaves no gap at the horizon.
  AddGlowPiece(window.node(), "Desert", p.box, Color{0.85f, 0.62f, 0.38f, 1}, {0, -0.42f, -0.02f},
               {1.04f, 0.22f, 0.02f});
  AddPiece(window.node(), "BarV", p.box, kDarkWood, {0, 0, -0.035f}, {0.05f, 1.14f, 0.02f});
  AddPiece(window.node(), "BarH", p.box, kDarkWood, {0, 0.05f, -0.035f}, {1.04f, 0.05f, 0.02f});
  SceneObject& poster = Child(w, "Poster", {-0.35f, 2.35f, kWall}, {0, 0, 3});
  AddPiece(poster.node(), "Paper", p.box, Color{0.9f, 0.82f, 0.62f, 1}, {}, {0.5f, 0.68f, 0.02f});
  AddPiece(poster.node(), "Banner", p.box, Color{0.25f, 0.15f, 0.08f, 1}, {0, 0.25f, -0.015f},
           {0.4f, 0.08f, 0.01f});
  AddPiece(poster.node(), "Portrait", p.box, Color{0.45f, 0.35f, 0.25f, 1}, {0, 0.0f, -0.015f},
           {0.28f, 0.3f, 0.01f});
  AddPiece(poster.node(), "Reward", p.box, Color{0.25f, 0.15f, 0.08f, 1}, {0, -0.24f, -0.015f},
           {0.34f, 0.06f, 0.01f});
  SceneObject& shelf = Child(w, "Shelf", {-2.7f, 1.95f, kWall - 0.1f});
  AddPiece(shelf.node(), "Board", p.box, kWood, {}, {2.2f, 0.05f, 0.22f});
  const Color bottleColours[] = {{0.25f, 0.42f, 0.18f, 1},
                                 {0.45f, 0.25f, 0.1f, 1},
                                 {0.7f, 0.55f, 0.2f, 1},
                                 {0.2f, 0.3f, 0.45f, 1}};
  for (int k = 0; k < 7; ++k) {
    // Colours repeat every four bottles and heights every three (0.22, 0.27, 0.32), so a pair of
    // colour and height would return only after twelve; the seven here all differ. The x positions
    // run from -0.9 to 0.9, centred on the board.
    const Color c = bottleColours[k % 4];
    const float x = -0.9f + 0.3f * static_cast<float>(k);
    const float h = 0.22f + 0.05f * static_cast<float>(k % 3);
    SceneObject& b = Child(shelf.node(), ("Bottle" + std::to_string(k)).c_str(), {x, 0.025f, 0});
    AddPiece(b.node(), "Body", p.cylinder, c, {0, h / 2, 0}, {0.08f, h, 0.08f});
    AddPiece(b.node(), "Neck", p.cylinder, c, {0, h + 0.04f, 0}, {0.03f, 0.08f, 0.03f});
  }
  for (float x : {-1.2f, 0.6f}) {
    SceneObject& sconce = Child(w, x < 0 ? "SconceL" : "SconceR", {x, 2.6f, kWall - 0.05f});
    AddPiece(sconce.node(), "Plate", p.box, kBrass, {0, 0, 0.03f}, {0.1f, 0.16f, 0.02f});
    AddGlowPiece(sconce.node(), "Flame", p.sphere, Color{1, 0.8f, 0.4f, 1}, {0, 0.06f, -0.04f},
                 {0.07f, 0.11f, 0.07f});
  }
}

void BuildTableProps(Node& table) {
  Palette& p = WorldPalette();
  // The slab is 0.06 thick, so lowering its middle by half of that puts the wood's upper face
  // exactly at kTableHeight, the height that the bullet rows, the pot and the dressing count from.
  SceneObject& top = Child(table, "TableTop", {0, kTableHeight - 0.03f, 0});
  AddPiece(top.node(), "Wood", p.cylinder, kWood, {}, {1.6f, 0.06f, 1.6f});
  AddPiece(top.node(), "Felt", p.cylinder, kFelt, {0, 0.031f, 0}, {1.42f, 0.004f, 1.42f});
  auto& box = top.AddComponent<engine::BoxCollider>();
  // A square stands in for the round top. Its sides are 0.05 inside the wooden rim, while its
  // corners reach about 1.06 from the centre, beyond the rim's 0.8.
  box.SetSize({1.5f, 0.06f, 1.5f});
  SceneObject& leg = Child(table, "TableLeg", {0, kTableHeight / 2, 0});
  // Shorter than the table is high by 0.06 and centred, the post runs from 0.03 to kTableHeight -
  // 0.03. It ends inside the foot below and inside the slab above, so no joint shows.
  AddPiece(leg.node(), "Post", p.cylinder, kWood, {}, {0.16f, kTableHeight - 0.06f, 0.16f});
  AddPiece(leg.node(), "Foot", p.cylinder, kDarkWood, {0, 0.03f - kTableHeight / 2, 0},
           {0.7f, 0.06f, 0.7f});
  auto& legBox = leg.AddComponent<engine::BoxCollider>();
  legBox.SetSize({0.16f, kTableHeight - 0.06f, 0.16f});
  BuildTableDressing(table);

  // The pot in the middle grows with the level: child L + 1 is shown at level L.
  SceneObject& pot = Child(table, "Pot", {0, kTableHeight, 0});
  for (int v = 0; v < 6; ++v) {
    SceneObject& variant = Child(pot.node(), ("PotStacks" + std::to_string(v)).c_str());
    // Variant v holds v stacks, so PotStacks0 is empty and level 0 shows the single stack of
    // PotStacks1. The order of the children matters, since the level picks one by its place.
    for (int s = 0; s < v; ++s) {
      // Up to five stacks stand 72 degrees apart, so the fullest variant closes the ring. Heights
      // cycle through 0.04, 0.08 and 0.12, and the y offset is half the height, so every stack
      // rests on the table.
      const float a = static_cast<float>(s) * 72.0f * engine::kDeg2Rad;
      AddPiece(variant.node(), ("Chips" + std::to_string(s)).c_str(), p.cylinder,
               s % 2 ? Color{0.92f, 0.9f, 0.82f, 1} : Color{0.1f, 0.2f, 0.7f, 1},
               {std::sin(a) * 0.12f, 0.02f * static_cast<float>(1 + s % 3), std::cos(a) * 0.12f},
               {0.06f, 0.04f * static_cast<float>(1 + s % 3), 0.06f});
    }
    // All variants start hidden; WeightController, added to their parent below, deals with which
    // one is seen.
    variant.SetActive(false);
  }
  pot.AddComponent<WeightController>();
}

// The player's own bullets in the chance mechanics (the player hits with N/6 every round; the
// opponents start from 0 and add one per round). Chosen with duel-sim so that a player of the
// chance mechanics plays about even: 2 at two and three seats, 3 at four (README "Balance").
// The skill mechanics never read it.
int HumanCylinderBullets(int seats) {
  return seats >= 4 ? 3 : 2;
}

// Shared by the three table templates, which differ only in name and seat count. Seat 0 is built
// first and is the human.
SceneObject& BuildTable(World& world, std::string_view name, int seats) {
  SceneObject& table = world.CreateObject(std::string(name));
  // Looked up once: a lookup by type after the components a participant adds is a search.
  const engine::Ref<engine::Camera> camera = engine::Camera::Main(world);
  for (int seat = 0; seat < seats; ++seat) BuildParticipant(table.node(), seat, seats, camera);
  BuildTableProps(table.node());
  return table;
}

}  // namespace

SceneObject& BuildParticipant(Node& table, int seat, int seats,
                              const engine::Ref<engine::Camera>& camera) {
  World& world = table.sceneObject().world();
  const bool human = seat == 0;
  SceneObject& root =
      world.CreateObject(human ? std::string("Player") : "Opponent" + std::to_string(seat), &table);
  root.node().SetLocalPosition(SeatPosition(seat, seats));
  // Needs the position set just before, as the direction is taken from there. The target is the
  // table's centre in world space, so the seats face inwards wherever the table stands.
  root.node().LookAt(table.TransformPoint({0, 0, 0}));

  engine::RagdollOptions options;
  // Kinematic bodies follow the animated bones; otherwise the figure would collapse as soon as the
  // physics ran.
  options.kinematic = true;
  // Creates the bones named in the paths below, so it has to run before DressBones, AddLooks and
  // the lookups of the hand and the head.
  const engine::Ragdoll ragdoll = engine::BuildHumanoidRagdoll(root.node(), options);
  const SeatColours& colours = kSeatColours[static_cast<std::size_t>(seat % 4)];
  DressBones(root.node(), colours);
  AddLooks(root.node(), seat % 4);

  Node& hand = Find(root.node(), "Pelvis/Spine/UpperArm.R/LowerArm.R");
  const Gun gun = BuildGun(hand, camera);
  if (human) gun.cylinder->CurrentBulletIndex = HumanCylinderBullets(seats);
  SceneObject& row = BuildBulletRow(root.node());
  // The row on the table and the cylinder in the hand belong to the same seat; this reference is
  // what joins them.
  gun.cylinder->Bullets = row.GetComponent<Bullets>();
  Node& head = Find(root.node(), "Pelvis/Spine/Head");
  SceneObject& blood =
      Burst(head, "BloodFx", {0, 0, -0.08f}, kBloodBright, kBloodDark, 70, 1.5f, 0.12f, 1.4f, 1);
  // The spray leaves through the back of the head and spreads wide.
  blood.node().SetLocalEulerAngles({0, 180, 0});
  // Replaces the 20 degrees that Burst gives to each effect.
  blood.GetComponent<engine::ParticleSystem>()->shape.angle = 35;

  SceneObject* arrow = nullptr;
  if (human) {
    // Marks the human's seat; hidden (with the shoot prompt) when the human is hit.
    arrow = &Child(root.node(), "PointingArrow", {0, 2.05f, 0});
    AddPiece(arrow->node(), "Marker", WorldPalette().box, Color{0.2f, 0.9f, 0.3f, 1}, {},
             {0.08f, 0.08f, 0.08f}, {45, 0, 45});
  }

  auto& animator = root.AddComponent<engine::Animator>();
  animator.SetController(CharacterController());

  auto& ragdollController = root.AddComponent<RagdollController>();
  // The bodies are copied in the ragdoll's own order, because HeadIndex is a position in that
  // list. Sorting or skipping a body here would make it point at another part.
  for (engine::Rigidbody* body : ragdoll.bodies) ragdollController.BodyParts.emplace_back(body);
  ragdollController.HeadIndex = ragdoll.headIndex;
  ragdollController.CharacterAnimation = &animator;

  auto& player = root.AddComponent<PlayerController>();
  player.GunCylender = gun.cylinder;
  player.PlayerAnimation = &animator;
  player.Ragdoll = &ragdollController;
  player.IsAi = !human;
  player.BulletFx = gun.muzzleFlash;
  player.BloodFx = &blood;
  player.BulletTemplate = kBulletTemplate;
  // The unscaled muzzle and not the flash: the bullet starts from the gun's true size, while the
  // flash follows the enlarged drawing.
  player.BulletSpawnPoint = gun.muzzle;
  player.MainCamera = camera;
  // Stays null for the opponents, who have no arrow.
  player.PointingArrow = arrow;

  // The character's clips and the gun's clips both report to a receiver on their own object.
  for (SceneObject* receiverObject : {&root, gun.gun}) {
    auto& receiver = receiverObject->AddComponent<TriggeredByAnimation>();
    receiver.HeldGun = gun.gun;
    receiver.GunAnimation = gun.animator;
    receiver.PlayerAnimation = &animator;
    receiver.Cylender = gun.cylinder;
    receiver.Player = &player;
  }
  root.AddComponent<RandomNickname>().Nicknames = kNicknames;
  return root;
}

void RegisterTables(World& world) {
  // The builders capture nothing and receive the world as an argument, so they stay valid after
  // this function returns. Each call builds a new table from scratch.
  world.RegisterTemplate(std::string(names::kTable2),
                         [](World& w) -> SceneObject& { return BuildTable(w, names::kTable2, 2); });
  world.RegisterTemplate(std::string(names::kTable3),
                         [](World& w) -> SceneObject& { return BuildTable(w, names::kTable3, 3); });
  world.RegisterTemplate(std::string(names::kTable4),
                         [](World& w) -> SceneObject& { return BuildTable(w, names::kTable4, 4); });
  world.RegisterTemplate(kBulletTemplate, [](World& w) -> SceneObject& {
    SceneObject& bullet = w.CreateObject(kBulletTemplate);
    bullet.tag = CollisionDetector::k_BulletTag;
    AddPiece(bullet.node(), "Slug", WorldPalette().sphere, kBrass, {}, {0.02f, 0.02f, 0.04f});
    auto& body = bullet.AddComponent<engine::Rigidbody>();
    body.SetMass(0.01f);
    // Without gravity the bullet keeps to the straight line it is launched on and does not sink on
    // its way across the table.
    body.SetUseGravity(false);
    // The radius is half of the slug's 0.02 width; the slug is drawn 0.04 long in z, so its tips
    // reach beyond the collider.
    bullet.AddComponent<engine::SphereCollider>().SetRadius(0.01f);
    bullet.AddComponent<BulletScript>().Body = &body;
    return bullet;
  });
}

}  // namespace content
