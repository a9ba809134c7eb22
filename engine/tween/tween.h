#pragma once
// Tween handles. A handle names one tween of a world's tween system by slot and generation:
// once the tween has ended (completed or killed) the slot's generation moves on and every
// handle to it becomes inert — its queries answer "not active" and its operations do nothing.
// Handles are small values; copy them freely.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/inline_function.h"

namespace engine {

class Object;
class Tweens;

/// How the cycles of a looped tween follow each other.
enum class LoopType : std::uint8_t {
  Restart,      // every cycle runs from the start value to the end value
  Yoyo,         // cycles alternate forwards and backwards
  Incremental,  // every cycle continues from where the previous one ended
};

/// How a rotation tween turns.
enum class RotateMode : std::uint8_t {
  Fast,           // the shortest way to the target orientation
  FastBeyond360,  // the Euler angles themselves are interpolated, so turns over 360° happen
  LocalAxisAdd,   // the given Euler angles are added about the object's own axes
  WorldAxisAdd,   // the given Euler angles are added about the world's axes
};

/// A tween's identifier: an integer or a text. A view for passing only; a tween keeps its own
/// copy of the text.
class TweenId {
 public:
  enum class Kind : std::uint8_t { None, Number, Text };
  TweenId() = default;
  template <std::integral I>
  requires(!std::same_as<I, bool>) TweenId(I number)
      : kind_(Kind::Number), number_(static_cast<std::int64_t>(number)) {}
  TweenId(std::string_view text) : kind_(Kind::Text), text_(text) {}
  TweenId(const char* text) : TweenId(std::string_view(text)) {}
  TweenId(const std::string& text) : TweenId(std::string_view(text)) {}

  Kind kind() const { return kind_; }
  std::int64_t number() const { return number_; }
  std::string_view text() const { return text_; }

 private:
  Kind kind_ = Kind::None;
  std::int64_t number_ = 0;
  std::string_view text_;
};

using TweenCallback = InlineFunction<void()>;

namespace tween_detail {
/// Packing of the tweenable value types into up to four floats.
template <class T>
struct Value;
template <>
struct Value<float> {
  static constexpr int kDims = 1;
  static void Pack(float v, float* o) { o[0] = v; }
  static float Unpack(const float* i) { return i[0]; }
};
template <>
struct Value<Vec2> {
  static constexpr int kDims = 2;
  static void Pack(Vec2 v, float* o) { o[0] = v.x, o[1] = v.y; }
  static Vec2 Unpack(const float* i) { return {i[0], i[1]}; }
};
template <>
struct Value<Vec3> {
  static constexpr int kDims = 3;
  static void Pack(Vec3 v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z; }
  static Vec3 Unpack(const float* i) { return {i[0], i[1], i[2]}; }
};
template <>
struct Value<Color> {
  static constexpr int kDims = 4;
  static void Pack(Color v, float* o) { o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a; }
  static Color Unpack(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};
}  // namespace tween_detail

/// What every handle can ask and do. The operations act on top-level tweens; a tween placed in
/// a sequence is driven by its sequence and refuses them (with a warning).
class TweenBase {
 public:
  /// True while the tween exists: not yet completed and not killed.
  bool IsActive() const;
  /// Active and not paused.
  bool IsPlaying() const;
  /// Seconds of one cycle (includeLoops false) or of all cycles and the delay; -1 when endless.
  float Duration(bool includeLoops = true) const;
  /// Seconds played within the current cycle (includeLoops false) or in all, delay included.
  float Elapsed(bool includeLoops = true) const;
  /// Cycles completed so far.
  int CompletedLoops() const;

  void Pause();
  void Play();
  /// Ends the tween; with `complete` a finite tween first jumps to its end and runs its
  /// completion callback. The kill callback runs either way.
  void Kill(bool complete = false);
  /// Jumps a finite tween to its end: completion callback, then kill callback. An endless
  /// tween ignores it.
  void Complete();
  /// Jumps to `seconds` after the delay (cycles counted) without running the callbacks placed
  /// in sequences on the way; then plays on when `andPlay`, else stays paused there. Reaching
  /// the end completes the tween.
  void Goto(float seconds, bool andPlay = false);

  bool operator==(const TweenBase& o) const {
    return sys_ == o.sys_ && index_ == o.index_ && gen_ == o.gen_;
  }

 protected:
  friend class Tweens;
  friend class Sequence;
  TweenBase() = default;
  TweenBase(Tweens* sys, std::uint32_t index, std::uint32_t gen)
      : sys_(sys), index_(index), gen_(gen) {}

  void DoSetEase(Ease ease);
  void DoSetEase(EaseFunction ease);
  void DoSetLoops(int count, LoopType type);
  void DoSetDelay(float seconds);
  void DoSetRelative(bool relative);
  void DoSetId(TweenId id);
  void DoSetTarget(const Object& target);
  void DoSetUpdate(bool unscaled);
  void DoSetTimeScale(float scale);
  void DoFrom(int dims, const float* values);
  void DoOnComplete(TweenCallback fn);
  void DoOnKill(TweenCallback fn);
  void DoOnUpdate(TweenCallback fn);
  void DoOnStepComplete(TweenCallback fn);

  Tweens* sys_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t gen_ = 0;
};

/// The fluent setters, returning the handle's own type so chains keep their kind. Durations
/// (loops, delay) can be changed only before the tween has started and while it is not in a
/// sequence.
template <class Self>
class TweenOps : public TweenBase {
 public:
  /// Easing of each cycle (Unset: the system's default ease).
  Self& SetEase(Ease ease) { return DoSetEase(ease), self(); }
  Self& SetEase(EaseFunction ease) { return DoSetEase(ease), self(); }
  /// `count` cycles (-1: endless) following each other as `type`.
  Self& SetLoops(int count, LoopType type = LoopType::Restart) {
    return DoSetLoops(count, type), self();
  }
  /// Seconds to wait before the first cycle (not repeated by loops).
  Self& SetDelay(float seconds) { return DoSetDelay(seconds), self(); }
  /// The end value is an offset from the start value.
  Self& SetRelative(bool relative = true) { return DoSetRelative(relative), self(); }
  Self& SetId(TweenId id) { return DoSetId(id), self(); }
  /// Ties the tween to an object: killed (without callbacks) once the object is destroyed,
  /// and found by Kill(target) / IsTweening(target).
  Self& SetTarget(const Object& target) { return DoSetTarget(target), self(); }
  /// Steps on unscaled time (true: keeps running at time scale 0) or scaled time.
  Self& SetUpdate(bool unscaled) { return DoSetUpdate(unscaled), self(); }
  /// Multiplies the time the tween advances by.
  Self& SetTimeScale(float scale) { return DoSetTimeScale(scale), self(); }
  /// Starts from this value instead of the target's value when the tween starts.
  Self& From(float value) { return DoFrom(1, &value), self(); }
  Self& From(Vec2 value) { return PackFrom(value); }
  Self& From(Vec3 value) { return PackFrom(value); }
  Self& From(Color value) { return PackFrom(value); }
  /// Runs once the tween reaches its end.
  Self& OnComplete(TweenCallback fn) { return DoOnComplete(std::move(fn)), self(); }
  /// Runs when the tween ends for any reason but the death of its target: after completion,
  /// after a kill, after KillAll.
  Self& OnKill(TweenCallback fn) { return DoOnKill(std::move(fn)), self(); }
  /// Runs after every step that moved the tween.
  Self& OnUpdate(TweenCallback fn) { return DoOnUpdate(std::move(fn)), self(); }
  /// Runs at the end of every cycle.
  Self& OnStepComplete(TweenCallback fn) { return DoOnStepComplete(std::move(fn)), self(); }

 protected:
  using TweenBase::TweenBase;
  Self& self() { return static_cast<Self&>(*this); }
  template <class T>
  Self& PackFrom(T value) {
    float v[4] = {0, 0, 0, 0};
    tween_detail::Value<T>::Pack(value, v);
    return DoFrom(tween_detail::Value<T>::kDims, v), self();
  }
};

/// A handle to a tween or a sequence; empty (inert) when default-constructed.
class Tween : public TweenOps<Tween> {
 public:
  Tween() = default;
  Tween(const TweenBase& other) { static_cast<TweenBase&>(*this) = other; }

 private:
  friend class Tweens;
  using TweenOps<Tween>::TweenOps;
};

/// A timeline of tweens, intervals and callbacks. Append places after the end of the tweens
/// and intervals placed so far; Join at the start of the last tween placed; Insert at a time.
/// Callbacks lengthen the timeline when they sit past its end but do not move the append
/// point. Sequences play linearly (no ease); an incremental loop plays as a restart. The
/// timeline is built before it starts: additions after its first step are refused.
class Sequence : public TweenOps<Sequence> {
 public:
  Sequence() = default;

  Sequence& Append(const TweenBase& tween);
  Sequence& Join(const TweenBase& tween);
  Sequence& Insert(float atSeconds, const TweenBase& tween);
  /// Places the tween at 0 and moves everything else later by its length.
  Sequence& Prepend(const TweenBase& tween);
  Sequence& AppendInterval(float seconds);
  /// Moves everything later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(TweenCallback fn);
  Sequence& InsertCallback(float atSeconds, TweenCallback fn);
  Sequence& PrependCallback(TweenCallback fn) { return InsertCallback(0, std::move(fn)); }

 private:
  friend class Tweens;
  using TweenOps<Sequence>::TweenOps;
};

}  // namespace engine
