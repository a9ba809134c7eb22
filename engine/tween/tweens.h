#pragma once
// The world's tween system: tweens of node positions, rotations and scales, of UI rectangles
// and colours, of any value through a getter and a setter, paths through points, and
// sequences (timelines) of them. It steps every tween once per frame (frame step 5, before
// late update) on scaled or unscaled time.
//
//   auto t = Tweens::Of(world).LocalMove(node, {0, 1, 0}, 0.5f)
//                .SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo).SetId("Pulse");
//
// A tween reads its start value when it starts (after its delay), so tweens chained in a
// sequence start where the previous one ended. A tween created during a frame starts in that
// frame's tween step and advances from the next frame on; one created between frames advances
// by the whole next frame: either way its elapsed time is the time since its creation. A
// zero-length tween reaches its end at its first step (at once with Complete()).
//
// Ending: a tween that reaches its end runs OnComplete, then OnKill; a killed one runs only
// OnKill (after OnComplete when killed with `complete`). So a callback set as both runs twice
// for a completed tween. A tween whose target object is destroyed is dropped before it would
// touch the object again, and none of its callbacks run.
//
// Tween records are pooled: once the pool has grown to the number of tweens alive at once,
// starting and ending tweens allocates nothing (callbacks that capture more than 32 bytes,
// and path waypoint lists longer than any before, are the exception).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/path.h"
#include "engine/tween/tween.h"

namespace engine {

class RectTransform;
class Graphic;

/// Reads or writes the value of a generic tween target (up to four floats).
struct TweenAccessor {
  void (*get)(void* context, float* out) = nullptr;
  void (*set)(void* context, const float* in) = nullptr;
};

class Tweens : public WorldSystem {
 public:
  explicit Tweens(World& world);
  ~Tweens() override;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  /// The tween system of `world` (created on first use).
  static Tweens& Of(World& world) { return world.Service<Tweens>(); }

  // ---- settings (apply to tweens created afterwards) ----
  /// The ease of tweens that set none.
  Ease defaultEase = Ease::OutQuad;
  /// Whether new tweens step on unscaled time.
  bool defaultUnscaled = false;

  // ---- node tweens (the target is the node's scene object) ----
  Tween Move(Node& node, Vec3 to, float duration);
  Tween MoveX(Node& node, float to, float duration);
  Tween MoveY(Node& node, float to, float duration);
  Tween MoveZ(Node& node, float to, float duration);
  Tween LocalMove(Node& node, Vec3 to, float duration);
  Tween LocalMoveX(Node& node, float to, float duration);
  Tween LocalMoveY(Node& node, float to, float duration);
  Tween LocalMoveZ(Node& node, float to, float duration);
  /// World rotation to (or, with an Add mode, by) Euler angles in degrees.
  Tween Rotate(Node& node, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
  Tween Rotate(Node& node, Quat to, float duration);
  Tween LocalRotate(Node& node, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
  Tween LocalRotate(Node& node, Quat to, float duration);
  Tween Scale(Node& node, Vec3 to, float duration);
  Tween Scale(Node& node, float to, float duration);
  /// World position along a path from the node's position (when the tween starts) through
  /// `waypoints` (a first waypoint equal to that position is not repeated). `resolution`
  /// is the number of subdivisions per segment used to move at an even speed. All three axes
  /// follow the path.
  Tween Path(Node& node, std::span<const Vec3> waypoints, float duration,
             PathType type = PathType::CatmullRom, int resolution = 10);
  Tween LocalPath(Node& node, std::span<const Vec3> waypoints, float duration,
                  PathType type = PathType::CatmullRom, int resolution = 10);

  // ---- UI (the target of a rectangle tween is its scene object, like a node's) ----
  /// Anchored position of a UI rectangle.
  Tween AnchorPos(RectTransform& rect, Vec2 to, float duration);
  /// Its x alone; y stays free for other tweens.
  Tween AnchorPosX(RectTransform& rect, float to, float duration);
  /// Its y alone.
  Tween AnchorPosY(RectTransform& rect, float to, float duration);
  /// Anchored position and the node's local z.
  Tween AnchorPos3D(RectTransform& rect, Vec3 to, float duration);
  /// Colour of a UI graphic (the target is the graphic component).
  Tween ColorTo(Graphic& graphic, Color to, float duration);
  /// Alpha of a UI graphic's colour.
  Tween Fade(Graphic& graphic, float alpha, float duration);

  // ---- generic tweens ----
  /// Tweens whatever `getter` reads and `setter` writes (T: float, Vec2, Vec3 or Color).
  template <class T, class Getter, class Setter>
  Tween To(Getter getter, Setter setter, T to, float duration) {
    using V = tween_detail::Value<T>;
    float end[4] = {0, 0, 0, 0};
    V::Pack(to, end);
    return MakeFunctionTween(
        InlineFunction<void(float*)>(
            [g = std::move(getter)](float* out) mutable { V::Pack(static_cast<T>(g()), out); }),
        InlineFunction<void(const float*)>(
            [s = std::move(setter)](const float* in) mutable { s(V::Unpack(in)); }),
        V::kDims, end, duration);
  }
  /// A value running from `from` to `to`, handed to `onValue` at every step.
  Tween Float(float from, float to, float duration, InlineFunction<void(float)> onValue);
  /// A tween of a value behind an accessor. The context is not owned; tie the tween to the
  /// context's owner with SetTarget (or `targetKey`/`life`) so it never outlives it.
  Tween Custom(const TweenAccessor& accessor, void* context, int dims, const float* to,
               float duration, const void* targetKey = nullptr,
               std::shared_ptr<LifeToken> life = nullptr);
  /// Calls `fn` after `delay` seconds.
  Tween DelayedCall(float delay, TweenCallback fn);
  /// An empty timeline; it starts once it is stepped, so build it in the same frame.
  Sequence NewSequence();

  // ---- control (top-level tweens) ----
  /// Kills the tweens with this id; returns how many. With `complete`, finite ones complete.
  int Kill(TweenId id, bool complete = false);
  /// Kills the tweens whose target is this object (for a node: its scene object).
  int Kill(const Object& target, bool complete = false);
  int Kill(const Node& target, bool complete = false);
  int KillAll(bool complete = false);
  int Pause(TweenId id);
  int Play(TweenId id);
  /// Whether a tween with this id (or target) is active — and, with `alsoPlaying`, not paused.
  bool IsTweening(TweenId id, bool alsoPlaying = false) const;
  bool IsTweening(const Object& target, bool alsoPlaying = false) const;
  bool IsTweening(const Node& target, bool alsoPlaying = false) const;
  /// Active top-level tweens.
  int ActiveCount() const;
  /// Tween records allocated so far (in use or pooled).
  std::size_t PoolCapacity() const;

  // ---- stepping ----
  /// Advances every tween by one frame of the given scaled and unscaled lengths.
  void Update(float scaledDt, float unscaledDt);
  void OnTweens(World& world) override;

 private:
  friend class TweenBase;
  friend class Sequence;
  struct Record;  // what a step reads
  struct Extra;   // what only some tweens have: callbacks, paths, timelines, ids, accessors
  class PoseFence;
  struct Entry {
    std::uint32_t index;
    std::uint32_t gen;
  };
  enum class Place : std::uint8_t { Append, Join, Insert, Prepend };

  Tween MakeFunctionTween(InlineFunction<void(float*)> getter,
                          InlineFunction<void(const float*)> setter, int dims, const float* to,
                          float duration);
  Tween NodeTween(Node& node, std::uint8_t prop, int dims, std::uint8_t mask, const float* to,
                  float duration);
  Tween PathTween(Node& node, std::uint8_t prop, std::span<const Vec3> waypoints, float duration,
                  PathType type, int resolution);
  Tween RotationTween(Node& node, std::uint8_t prop, const float* to, float duration,
                      RotateMode mode, bool quatTarget);
  Tween UiTween(void* context, const TweenAccessor& accessor, int dims, std::uint8_t mask,
                const float* to, float duration, const Object& target, const void* targetKey);

  Record& Alloc(std::uint8_t kind);
  Tween Handle(Record& r);
  Record& At(std::uint32_t index) const;
  Extra& ExtraAt(std::uint32_t index) const;
  Extra& ExtraOf(Record& r);  // made on first use
  std::uint32_t ParentOf(const Record& r) const;
  bool HasId(const Record& r, const TweenId& id) const;
  Record* Find(const TweenBase& h) const;
  Record* FindTop(const TweenBase& h, const char* what) const;
  void SetCallback(const TweenBase& h, TweenCallback Extra::*slot, TweenCallback fn);
  bool Fire(Record& r, TweenCallback Extra::*slot);
  void Release(Record& r, bool runKill);
  void KillRecord(Record& r, bool complete);
  bool Finish(Record& r);
  void AddToSequence(const Sequence& seq, Place place, float at, const TweenBase* child,
                     TweenCallback* callback, float interval);
  void RenderTo(Record& r, double to, bool callbacks);
  void RenderTweener(Record& r, double to, bool callbacks);
  void RenderSequence(Record& r, double to, bool callbacks);
  bool StepPlain(Record& r, double to);  // the common case of a pass; false: not handled
  bool SequencePass(Record& r, double from, double to, bool callbacks);
  void Init(Record& r);
  void Apply(Record& r, int loop, float u);
  void ApplyCurve(Record& r, int loop, float eased, float loopOffset);  // rotations and paths
  void Read(Record& r, float* out);
  void Write(Record& r, const float* in);
  void WriteAny(Record& r, const float* in);
  void PublishPoses();
  void Prefetch(std::size_t i) const;  // the records and targets of tweens a few steps ahead
  template <class Match>
  int KillWhere(Match&& match, bool complete);
  template <class Match>
  bool AnyWhere(Match&& match, bool alsoPlaying) const;

  World& world_;
  std::vector<std::unique_ptr<Record[]>> chunks_;
  std::uint32_t capacity_ = 0;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> pendingFree_;
  std::vector<std::unique_ptr<Extra[]>> extraChunks_;
  std::vector<std::uint32_t> freeExtras_;
  std::vector<Entry> active_;
  int updating_ = 0;
  bool deferPoses_ = false;      // local pose writes leave the transform version to PublishPoses
  bool posesDeferred_ = false;   // such writes have happened since the last PublishPoses
  std::int64_t stepFrame_ = -2;  // the frame being stepped (-2 outside frames)
  // Object::DeathsOnThisThread when the last pass began, if it saw no death during it.
  static constexpr std::uint64_t kNoDeathsSeen = ~std::uint64_t{0};
  std::uint64_t seenDeaths_ = kNoDeathsSeen;
};

}  // namespace engine
