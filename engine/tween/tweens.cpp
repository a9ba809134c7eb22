#include "engine/tween/tweens.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

// Steps are sums of float frame lengths; this much slack lets a tween of 1 s end after
// 60 frames of 1/60 s whichever way the rounding went.
constexpr double kEps = 1e-6;
constexpr std::uint32_t kChunkShift = 8;
constexpr std::uint32_t kChunkSize = 1u << kChunkShift;
constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;
constexpr std::uint32_t kNoExtra = 0xFFFFFFFFu;

enum Kind : std::uint8_t { kTweener, kSequence, kCallback };
enum Prop : std::uint8_t {
  kNone,
  kPosition,
  kLocalPosition,
  kLocalScale,
  kRotation,
  kLocalRotation,
  kPath,
  kLocalPath,
  kAccessor,
  kFunction,
};
enum class State : std::uint8_t { Free, Active, Done };

constexpr std::uint8_t FullMask(int dims) {
  return static_cast<std::uint8_t>((1u << dims) - 1u);
}

Quat ToQuat(const float* v) {
  return {v[0], v[1], v[2], v[3]};
}
void FromQuat(Quat q, float* o) {
  o[0] = q.x, o[1] = q.y, o[2] = q.z, o[3] = q.w;
}
Vec3 ToVec3(const float* v) {
  return {v[0], v[1], v[2]};
}
void FromVec3(Vec3 p, float* o) {
  o[0] = p.x, o[1] = p.y, o[2] = p.z;
}

// q^k for a whole number of turns k (incremental rotation loops).
Quat Power(Quat q, int k) {
  if (k == 0) return Quat::Identity();
  q = q.Normalized();
  float w = std::clamp(q.w, -1.0f, 1.0f);
  float half = std::acos(w);
  float s = std::sin(half);
  if (s < 1e-6f) return Quat::Identity();
  Vec3 axis{q.x / s, q.y / s, q.z / s};
  return Quat::AngleAxis(2.0f * half * kRad2Deg * static_cast<float>(k), axis);
}

}  // namespace

// The part of a tween that every step reads, kept to two cache lines so that stepping many
// tweens streams through little memory. What only some tweens have or only their start and end
// read (callbacks, paths, sequence timelines, ids, accessors) lives in an Extra record, made
// on first use.
struct alignas(64) Tweens::Record {
  double elapsed = 0;  // delay included
  float duration = 0;  // one cycle
  float delay = 0;
  float timeScale = 1;
  int loops = 1;
  int completedLoops = 0;
  std::uint32_t gen = 1;
  void* target = nullptr;           // the node, or the accessor's context
  std::shared_ptr<LifeToken> life;  // the target's liveness, when it has one
  EaseFunction easeFn = nullptr;
  // Before the tween starts: `start` holds the From values and `change` the end values as
  // given. Once it has started: the start value and the change over one cycle (for a fast
  // rotation, the end orientation; for a path, one cycle's travel).
  float start[4] = {0, 0, 0, 0};
  float change[4] = {0, 0, 0, 0};
  const void* targetKey = nullptr;
  std::uint32_t extra = kNoExtra;
  std::uint32_t bornFrame = 0;  // low bits of the frame it was made in, while `fresh`
  std::uint32_t index = 0;
  State state = State::Free;
  std::uint8_t kind = kTweener;
  std::uint8_t prop = kNone;
  std::uint8_t dims = 0;
  std::uint8_t mask = 0;  // components written, one bit each
  Ease ease = Ease::Linear;
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Fast;
  std::uint8_t fromDims = 0;
  TweenId::Kind idKind = TweenId::Kind::None;
  bool started : 1 = false;
  bool paused : 1 = false;
  bool unscaled : 1 = false;
  bool childDone : 1 = false;  // inside a sequence: reached its end on the current pass
  bool relative : 1 = false;
  bool hasFrom : 1 = false;
  bool quatTarget : 1 = false;
  bool inSequence : 1 = false;
  bool fresh : 1 = false;         // made inside a frame and not stepped yet
  bool hasCallbacks : 1 = false;  // a callback was set (they sit in the extra record)
  bool objectLife : 1 = false;    // `life` is an object's: it dies only by MarkDead
  bool lifeSeen : 1 = false;      // `life` was found alive by a pass since it was set

  bool Alive() const { return !life || life->alive; }
  bool Endless() const { return loops < 0; }
  double Full() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(duration) * loops;
  }
  // Back to a fresh record under the same slot.
  void Clear() {
    const std::uint32_t g = gen;
    const std::uint32_t i = index;
    *this = Record();
    gen = g;
    index = i;
  }
};

struct Tweens::Extra {
  struct Item {
    double at;
    std::uint32_t rec;
  };

  std::uint32_t parent = kNoParent;  // the sequence driving the tween
  PathType pathType = PathType::CatmullRom;
  int resolution = 10;
  TweenAccessor accessor;
  TweenCallback onComplete, onKill, onUpdate, onStepComplete;
  InlineFunction<void(float*)> getFn;
  InlineFunction<void(const float*)> setFn;
  InlineFunction<void(float)> valueFn;
  std::vector<Vec3> path;  // the waypoints; once started, the whole point list
  std::vector<float> pathLengths;
  std::vector<Item> items;  // sequence: children sorted by start time
  double appendEnd = 0;
  double lastStart = 0;
  std::int64_t idNumber = 0;
  std::string idText;

  // Back to a fresh record; vectors and the id text keep their storage for the next tween.
  void Clear() {
    parent = kNoParent;
    pathType = PathType::CatmullRom;
    resolution = 10;
    accessor = {};
    onComplete.reset();
    onKill.reset();
    onUpdate.reset();
    onStepComplete.reset();
    getFn.reset();
    setFn.reset();
    valueFn.reset();
    path.clear();
    pathLengths.clear();
    items.clear();
    appendEnd = lastStart = 0;
    idNumber = 0;
    idText.clear();
  }
};

// Makes the tweens' deferred node writes visible, and stops deferring, while code other than
// the tween system's own runs (callbacks, accessors, world-pose reads): it may read any pose.
class Tweens::PoseFence {
 public:
  explicit PoseFence(Tweens& tweens) : tweens_(tweens), deferring_(tweens.deferPoses_) {
    tweens_.PublishPoses();
    tweens_.deferPoses_ = false;
  }
  ~PoseFence() { tweens_.deferPoses_ = deferring_; }
  PoseFence(const PoseFence&) = delete;
  PoseFence& operator=(const PoseFence&) = delete;

 private:
  Tweens& tweens_;
  bool deferring_;
};

// ---------------------------------------------------------------------------------------------
// Records

Tweens::Tweens(World& world) : world_(world) {
  static_assert(sizeof(Record) == 128, "the hot record is two cache lines");
}
Tweens::~Tweens() = default;

Tweens::Record& Tweens::At(std::uint32_t index) const {
  return chunks_[index >> kChunkShift][index & (kChunkSize - 1)];
}

Tweens::Extra& Tweens::ExtraAt(std::uint32_t index) const {
  return extraChunks_[index >> kChunkShift][index & (kChunkSize - 1)];
}

Tweens::Extra& Tweens::ExtraOf(Record& r) {
  if (r.extra != kNoExtra) return ExtraAt(r.extra);
  if (freeExtras_.empty()) {
    // Fixed chunks, as for the records: a callback running from an extra record may make more.
    extraChunks_.push_back(std::make_unique<Extra[]>(kChunkSize));
    const auto base = static_cast<std::uint32_t>((extraChunks_.size() - 1) * kChunkSize);
    freeExtras_.reserve(freeExtras_.size() + kChunkSize);
    for (std::uint32_t i = kChunkSize; i-- > 0;) freeExtras_.push_back(base + i);
  }
  r.extra = freeExtras_.back();
  freeExtras_.pop_back();
  return ExtraAt(r.extra);
}

std::uint32_t Tweens::ParentOf(const Record& r) const {
  return r.inSequence ? ExtraAt(r.extra).parent : kNoParent;
}

std::size_t Tweens::PoolCapacity() const {
  return capacity_;
}

Tweens::Record& Tweens::Alloc(std::uint8_t kind) {
  if (free_.empty()) {
    // Records live in fixed chunks so that their addresses never change while callbacks
    // create further tweens.
    chunks_.push_back(std::make_unique<Record[]>(kChunkSize));
    Record* chunk = chunks_.back().get();
    free_.reserve(free_.size() + kChunkSize);
    for (std::uint32_t i = kChunkSize; i-- > 0;) {
      chunk[i].index = capacity_ + i;
      free_.push_back(capacity_ + i);
    }
    capacity_ += kChunkSize;
  }
  Record& r = At(free_.back());
  free_.pop_back();
  r.state = State::Active;
  r.kind = kind;
  // A tween made inside a frame does not advance in that frame's step; only the frame's low
  // bits are kept, as the mark is dropped at the tween's first step.
  if (updating_ || world_.inFrame()) {
    r.fresh = true;
    r.bornFrame = static_cast<std::uint32_t>(updating_ ? stepFrame_ : world_.time().frameCount);
  }
  r.ease = defaultEase == Ease::Unset ? Ease::Linear : defaultEase;
  r.unscaled = defaultUnscaled;
  if (kind != kCallback) active_.push_back({r.index, r.gen});
  return r;
}

Tween Tweens::Handle(Record& r) {
  return Tween(this, r.index, r.gen);
}

Tweens::Record* Tweens::Find(const TweenBase& h) const {
  if (h.sys_ != this || h.index_ >= capacity_) return nullptr;
  Record& r = At(h.index_);
  if (r.gen != h.gen_ || r.state != State::Active) return nullptr;
  return &r;
}

Tweens::Record* Tweens::FindTop(const TweenBase& h, const char* what) const {
  Record* r = Find(h);
  if (r && r->inSequence) {
    world_.log().Warning(std::string("Tweens: ") + what +
                         " refused: the tween is driven by its sequence");
    return nullptr;
  }
  return r;
}

bool Tweens::HasId(const Record& r, const TweenId& id) const {
  if (id.kind() != r.idKind || r.idKind == TweenId::Kind::None) return false;
  const Extra& x = ExtraAt(r.extra);
  if (r.idKind == TweenId::Kind::Number) return x.idNumber == id.number();
  return x.idText == id.text();
}

void Tweens::Release(Record& r, bool runKill) {
  if (r.state == State::Free) return;
  ++r.gen;  // every handle and list entry goes stale at once
  if (r.gen == 0) r.gen = 1;
  if (r.extra != kNoExtra) {
    Extra& x = ExtraAt(r.extra);
    for (std::size_t i = 0; i < x.items.size(); ++i) Release(At(x.items[i].rec), runKill);
    if (runKill && x.onKill) {
      TweenCallback fn = std::move(x.onKill);
      PoseFence fence(*this);
      fn();
    }
    x.Clear();
    freeExtras_.push_back(r.extra);
  }
  r.Clear();
  // While the tweens are being stepped a freed slot must not come back under an index the
  // step has yet to visit.
  (updating_ ? pendingFree_ : free_).push_back(r.index);
}

bool Tweens::Fire(Record& r, TweenCallback Extra::*slot) {
  if (!r.hasCallbacks) return true;
  Extra& x = ExtraAt(r.extra);
  if (!(x.*slot)) return true;
  // The callable is moved out while it runs, so the callback may replace itself or end its
  // own tween; the answer is whether the tween still exists afterwards.
  const std::uint32_t gen = r.gen;
  TweenCallback fn = std::move(x.*slot);
  {
    PoseFence fence(*this);
    fn();
  }
  if (r.gen != gen) return false;
  if (!(x.*slot)) x.*slot = std::move(fn);
  return true;
}

bool Tweens::Finish(Record& r) {
  r.state = State::Done;
  const std::uint32_t gen = r.gen;
  Fire(r, &Extra::onComplete);
  if (r.gen == gen) Release(r, true);
  return false;
}

void Tweens::KillRecord(Record& r, bool complete) {
  if (r.state != State::Active) return;
  if (complete && !r.Endless()) {
    const std::uint32_t gen = r.gen;
    RenderTo(r, r.Full(), false);
    if (r.gen == gen && r.state == State::Active) Finish(r);
    return;
  }
  Release(r, true);
}

void Tweens::PublishPoses() {
  if (!posesDeferred_) return;
  posesDeferred_ = false;
  Node::TouchWorld(world_);
}

// ---------------------------------------------------------------------------------------------
// Values

void Tweens::Read(Record& r, float* out) {
  auto* node = static_cast<Node*>(r.target);
  switch (r.prop) {
    case kPosition:
    case kPath:
      PublishPoses();
      FromVec3(node->position(), out);
      break;
    case kLocalPosition:
    case kLocalPath:
      FromVec3(node->localPosition(), out);
      break;
    case kLocalScale:
      FromVec3(node->localScale(), out);
      break;
    case kRotation:
      PublishPoses();
      FromQuat(node->rotation(), out);
      break;
    case kLocalRotation:
      FromQuat(node->localRotation(), out);
      break;
    case kAccessor: {
      const Extra& x = ExtraAt(r.extra);
      if (!x.accessor.get) break;
      PoseFence fence(*this);
      x.accessor.get(r.target, out);
      break;
    }
    case kFunction: {
      Extra& x = ExtraAt(r.extra);
      if (!x.getFn) break;
      PoseFence fence(*this);
      x.getFn(out);
      break;
    }
    default:
      break;
  }
}

// Inlined into the step loop, where nearly all the time of a busy frame goes.
[[gnu::always_inline]] inline void Tweens::Write(Record& r, const float* in) {
  // The one write a busy pass mostly makes, kept short.
  if (r.prop == kLocalPosition && deferPoses_) {
    static_cast<Node*>(r.target)->SetLocalPositionDeferred(ToVec3(in));
    posesDeferred_ = true;
    return;
  }
  WriteAny(r, in);
}

void Tweens::WriteAny(Record& r, const float* in) {
  auto* node = static_cast<Node*>(r.target);
  switch (r.prop) {
    case kPosition:
    case kPath:
      PublishPoses();
      node->SetPosition(ToVec3(in));
      break;
    case kLocalPosition:
    case kLocalPath:
      if (deferPoses_) {
        node->SetLocalPositionDeferred(ToVec3(in));
        posesDeferred_ = true;
      } else {
        node->SetLocalPosition(ToVec3(in));
      }
      break;
    case kLocalScale:
      if (deferPoses_) {
        node->SetLocalScaleDeferred(ToVec3(in));
        posesDeferred_ = true;
      } else {
        node->SetLocalScale(ToVec3(in));
      }
      break;
    case kRotation:
      PublishPoses();
      node->SetRotation(ToQuat(in));
      break;
    case kLocalRotation:
      if (deferPoses_) {
        node->SetLocalRotationDeferred(ToQuat(in));
        posesDeferred_ = true;
      } else {
        node->SetLocalRotation(ToQuat(in));
      }
      break;
    case kAccessor: {
      const Extra& x = ExtraAt(r.extra);
      if (!x.accessor.set) break;
      PoseFence fence(*this);
      x.accessor.set(r.target, in);
      break;
    }
    case kFunction: {
      Extra& x = ExtraAt(r.extra);
      PoseFence fence(*this);
      if (x.setFn) {
        x.setFn(in);
      } else if (x.valueFn) {
        x.valueFn(in[0]);
      }
      break;
    }
    default:
      break;
  }
}

void Tweens::Init(Record& r) {
  r.started = true;
  if (r.prop == kNone || !r.Alive()) return;
  // The value slots still hold what was given: From values and end values.
  float from[4], input[4];
  std::copy_n(r.start, 4, from);
  std::copy_n(r.change, 4, input);
  float cur[4] = {0, 0, 0, 0};
  Read(r, cur);
  if (r.hasFrom && r.fromDims == 1 && std::popcount(r.mask) == 1 && r.mask != 1) {
    // A single value given for a one-axis tween belongs to that axis.
    from[std::countr_zero(r.mask)] = from[0];
  }

  if (r.prop == kRotation || r.prop == kLocalRotation) {
    Quat q0 = ToQuat(cur);
    if (r.hasFrom) q0 = r.fromDims == 4 ? ToQuat(from) : Quat::Euler(ToVec3(from));
    FromQuat(q0, r.start);
    switch (r.rotateMode) {
      case RotateMode::Fast: {
        Quat q1 = r.quatTarget ? ToQuat(input) : Quat::Euler(ToVec3(input));
        if (r.relative) q1 = q0 * q1;
        FromQuat(q1, r.change);  // the end orientation
        break;
      }
      case RotateMode::FastBeyond360: {
        Vec3 e0 = q0.EulerAngles();
        Vec3 e1 = r.relative ? e0 + ToVec3(input) : ToVec3(input);
        FromVec3(e0, r.start);
        FromVec3(e1 - e0, r.change);
        break;
      }
      case RotateMode::LocalAxisAdd:
      case RotateMode::WorldAxisAdd:
        FromVec3(ToVec3(input), r.change);
        break;
    }
    return;
  }

  if (r.prop == kPath || r.prop == kLocalPath) {
    Extra& x = ExtraAt(r.extra);
    Vec3 p0 = r.hasFrom ? ToVec3(from) : ToVec3(cur);
    if (r.relative)
      for (Vec3& w : x.path) w += p0;
    if (x.path.empty() || Distance(x.path.front(), p0) > 1e-4f) x.path.insert(x.path.begin(), p0);
    BuildPathLengths(x.pathType, x.path, x.resolution, x.pathLengths);
    FromVec3(p0, r.start);
    FromVec3(x.path.back() - x.path.front(), r.change);  // one cycle's travel
    return;
  }

  for (int c = 0; c < r.dims; ++c) {
    r.start[c] = cur[c];
    r.change[c] = 0;
    if (!(r.mask & (1u << c))) continue;
    if (r.hasFrom) r.start[c] = from[c];
    const float end = r.relative ? r.start[c] + input[c] : input[c];
    r.change[c] = end - r.start[c];
  }
}

// Inlined into the step loop, where nearly all the time of a busy frame goes.
[[gnu::always_inline]] inline void Tweens::Apply(Record& r, int loop, float u) {
  if (r.prop == kNone || !r.Alive()) return;
  const float e = r.easeFn ? r.easeFn(u) : EaseValueInline(r.ease, u);
  const float k = r.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
  if (r.prop >= kRotation && r.prop <= kLocalPath) {
    ApplyCurve(r, loop, e, k);
    return;
  }
  // All four lanes at once: the ones past `dims` are never written.
  float v[4];
  for (int c = 0; c < 4; ++c) v[c] = r.start[c] + r.change[c] * (e + k);
  if (r.mask != FullMask(r.dims)) {
    // Leave the other axes to whoever else moves them.
    float cur[4] = {0, 0, 0, 0};
    Read(r, cur);
    for (int c = 0; c < r.dims; ++c)
      if (r.mask & (1u << c)) cur[c] = v[c];
    Write(r, cur);
    return;
  }
  Write(r, v);
}

void Tweens::ApplyCurve(Record& r, int loop, float e, float k) {
  float v[4];
  if (r.prop == kRotation || r.prop == kLocalRotation) {
    const Quat q0 = ToQuat(r.start);
    Quat q;
    switch (r.rotateMode) {
      case RotateMode::Fast: {
        const Quat q1 = ToQuat(r.change);
        q = Quat::Slerp(q0, q1, e);
        if (k != 0) q = Power(q1 * q0.Inverse(), loop) * q;
        break;
      }
      case RotateMode::FastBeyond360:
        q = Quat::Euler(ToVec3(r.start) + ToVec3(r.change) * (e + k));
        break;
      case RotateMode::LocalAxisAdd:
        q = q0 * Quat::Euler(ToVec3(r.change) * (e + k));
        break;
      case RotateMode::WorldAxisAdd:
        q = Quat::Euler(ToVec3(r.change) * (e + k)) * q0;
        break;
    }
    FromQuat(q.Normalized(), v);
    Write(r, v);
    return;
  }
  const Extra& x = ExtraAt(r.extra);  // a path
  Vec3 p = PathPointAt(x.pathType, x.path, x.resolution, x.pathLengths, e);
  if (k != 0) p += ToVec3(r.change) * k;
  FromVec3(p, v);
  Write(r, v);
}

// ---------------------------------------------------------------------------------------------
// Time

void Tweens::RenderTo(Record& r, double to, bool callbacks) {
  if (r.kind == kSequence) {
    RenderSequence(r, to, callbacks);
  } else {
    RenderTweener(r, to, callbacks);
  }
}

// Inlined into the step loop, where nearly all the time of a busy frame goes.
[[gnu::always_inline]] inline void Tweens::RenderTweener(Record& r, double to, bool callbacks) {
  r.elapsed = to;
  const double t = to - r.delay;
  if (t < 0) {
    if (r.started) Apply(r, 0, 0);  // rewound into the delay: back to the start value
    return;
  }
  if (!r.started) Init(r);
  int loop = 0;
  int completed = 0;
  float u = 1;
  const double d = r.duration;
  if (d > 0) {
    const double q = t / d;  // cycles played, never negative here
    // Truncation is the floor of a non-negative value, and much cheaper than std::floor
    // without SSE 4.1; past 2^52 every double is whole anyway.
    const double c = q < 0x1p52 ? static_cast<double>(static_cast<std::int64_t>(q)) : std::floor(q);
    if (!r.Endless() && c >= r.loops) {
      loop = r.loops - 1;
      completed = r.loops;
    } else {
      loop = static_cast<int>(c);
      completed = loop;
      u = static_cast<float>(q - c);
    }
  } else {
    loop = r.Endless() ? 0 : std::max(0, r.loops - 1);
    completed = r.Endless() ? 0 : r.loops;
  }
  if (r.loopType == LoopType::Yoyo && (loop & 1)) u = 1 - u;
  Apply(r, loop, u);

  const bool stepped = completed > r.completedLoops;
  r.completedLoops = completed;
  if (!callbacks || !r.hasCallbacks) return;
  if (stepped && !Fire(r, &Extra::onStepComplete)) return;
  Fire(r, &Extra::onUpdate);
}

// The step of nearly every tween in a busy pass: a running local move of all three axes with
// a built-in ease and no callbacks, between its ends. It does what RenderTweener and Apply do
// for such a tween, in the same arithmetic, without their branches for everything else;
// anything else (its delay, its last cycle, a zero duration) is left to them.
[[gnu::always_inline]] inline bool Tweens::StepPlain(Record& r, double to) {
  if (r.kind != kTweener || !r.started || r.hasCallbacks || r.prop != kLocalPosition ||
      r.dims != 3 || r.mask != FullMask(3) || r.easeFn || r.loopType == LoopType::Incremental)
    return false;
  const double t = to - r.delay;
  const double d = r.duration;
  if (t < 0 || !(d > 0)) return false;
  const double q = t / d;
  if (!(q < 0x1p52)) return false;
  const double c = static_cast<double>(static_cast<std::int64_t>(q));
  if (!r.Endless() && c >= r.loops) return false;
  const int loop = static_cast<int>(c);
  float u = static_cast<float>(q - c);
  if (r.loopType == LoopType::Yoyo && (loop & 1)) u = 1 - u;
  const float e = EaseValueInline(r.ease, u);
  const float k = 0.0f;  // as Apply: no loop offset outside incremental loops
  r.elapsed = to;
  static_cast<Node*>(r.target)->SetLocalPositionDeferred({r.start[0] + r.change[0] * (e + k),
                                                          r.start[1] + r.change[1] * (e + k),
                                                          r.start[2] + r.change[2] * (e + k)});
  posesDeferred_ = true;
  r.completedLoops = loop;
  return true;
}

void Tweens::RenderSequence(Record& r, double to, bool callbacks) {
  const std::uint32_t gen = r.gen;
  double oldT = r.elapsed - r.delay;
  const double newT = to - r.delay;
  r.elapsed = to;
  const double d = r.duration;
  const bool yoyo = r.loopType == LoopType::Yoyo;

  if (newT < 0) {
    if (r.started) SequencePass(r, d, 0, false);
    return;
  }
  bool first = false;
  if (!r.started) {
    r.started = true;
    first = true;
    oldT = 0;
  }
  oldT = std::max(oldT, 0.0);

  auto split = [&](double t, int& loop, double& pos) {
    if (d <= 0) {
      loop = r.Endless() ? 0 : std::max(0, r.loops - 1);
      pos = 0;
      return;
    }
    const double c = std::floor(t / d);
    if (!r.Endless() && c >= r.loops) {
      loop = r.loops - 1;
      pos = d;
    } else {
      loop = static_cast<int>(c);
      pos = t - c * d;
    }
  };
  auto mapped = [&](int loop, double pos) { return yoyo && (loop & 1) ? d - pos : pos; };

  int ol = 0, nl = 0;
  double op = 0, np = 0;
  split(oldT, ol, op);
  split(newT, nl, np);
  if (first) ol = 0, op = 0;

  if (nl == ol) {
    if (!SequencePass(r, mapped(ol, op), mapped(nl, np), callbacks)) return;
  } else if (nl > ol) {
    if (!SequencePass(r, mapped(ol, op), mapped(ol, d), callbacks)) return;
    // Whole cycles skipped by one long step are not replayed beyond the last two.
    int l = std::max(ol + 1, nl - 2);
    if ((l - ol - 1) & 1) --l;  // keep a yo-yo's direction in step
    for (; l <= nl; ++l) {
      if (!yoyo && !SequencePass(r, d, 0, false)) return;  // rewind for the next cycle
      const double end = l == nl ? np : d;
      if (!SequencePass(r, mapped(l, 0), mapped(l, end), callbacks)) return;
    }
  } else {
    if (!SequencePass(r, mapped(ol, op), 0, false)) return;
    if (!SequencePass(r, 0, mapped(nl, np), false)) return;
  }
  if (r.gen != gen) return;

  const int completed = (!r.Endless() && newT >= d * r.loops - kEps) ? r.loops : nl;
  const bool stepped = completed > r.completedLoops;
  r.completedLoops = completed;
  if (!callbacks) return;
  if (stepped && !Fire(r, &Extra::onStepComplete)) return;
  Fire(r, &Extra::onUpdate);
}

bool Tweens::SequencePass(Record& r, double from, double to, bool callbacks) {
  const std::uint32_t gen = r.gen;
  // A sequence always has its extra record (made by NewSequence), and releasing it moves `gen`
  // before the record is reused, so `x` stays valid while `gen` holds.
  const Extra& x = ExtraAt(r.extra);
  if (to >= from) {
    // Forwards: children in start order, so a later child starts from where an earlier one
    // left the same target.
    for (std::size_t i = 0; i < x.items.size(); ++i) {
      const Extra::Item it = x.items[i];
      if (it.at > to + kEps) break;
      Record& c = At(it.rec);
      if (c.childDone) continue;
      if (c.kind == kCallback) {
        c.childDone = true;
        if (callbacks && !Fire(c, &Extra::onComplete)) return false;
        if (r.gen != gen) return false;
        continue;
      }
      const double full = c.Full();
      const double local = std::max(0.0, to - it.at);
      const bool done = local >= full - kEps;
      RenderTo(c, done ? full : local, callbacks);
      if (r.gen != gen) return false;
      if (done) {
        c.childDone = true;
        if (callbacks) Fire(c, &Extra::onComplete);
        if (r.gen != gen) return false;
      }
    }
    return true;
  }
  // Backwards: latest first, so the earliest child's start value is the one left standing.
  for (std::size_t i = x.items.size(); i-- > 0;) {
    const Extra::Item it = x.items[i];
    if (it.at > from + kEps) continue;  // not reached yet
    Record& c = At(it.rec);
    if (c.kind == kCallback) {
      if (to < it.at + kEps) c.childDone = false;
      continue;
    }
    const double full = c.Full();
    if (c.childDone && it.at + full <= to + kEps) continue;  // still wholly behind: at its end
    const double local = std::max(0.0, to - it.at);
    RenderTo(c, std::min(local, full), false);
    if (r.gen != gen) return false;
    if (local < full - kEps) c.childDone = false;
  }
  return true;
}

// A busy pass is bound by memory: each tween reads its record and its target's liveness and
// writes its node, three places far apart. Fetching them a few tweens ahead lets those misses
// overlap instead of queueing one after another. The record is fetched twice as far ahead as
// what it points to, so that reading its pointers no longer waits on it.
[[gnu::always_inline]] inline void Tweens::Prefetch(std::size_t i) const {
  constexpr std::size_t kAhead = 8;
  if (i + 2 * kAhead < active_.size()) {
    const char* far = reinterpret_cast<const char*>(&At(active_[i + 2 * kAhead].index));
    __builtin_prefetch(far);
    __builtin_prefetch(far + 64);
  }
  if (i + kAhead < active_.size()) {
    const Record& near = At(active_[i + kAhead].index);
    if (near.life && !near.lifeSeen) __builtin_prefetch(near.life.get());
    if (near.prop >= kPosition && near.prop <= kLocalPath && near.target) {
      const auto* slot =
          static_cast<const char*>(static_cast<const Node*>(near.target)->localPositionSlot());
      __builtin_prefetch(slot, 1);
      __builtin_prefetch(slot + Node::kLocalPositionSlotSize - 1, 1);
    }
  }
}

void Tweens::OnTweens(World& world) {
  Update(world.time().deltaTime, world.time().unscaledDeltaTime);
}

void Tweens::Update(float scaledDt, float unscaledDt) {
  ++updating_;
  // Deaths before this pass are seen by the tokens checked in it; a death during it makes the
  // next pass check every token again.
  const std::uint64_t deathsBefore = Object::DeathsOnThisThread();
  if (deathsBefore != seenDeaths_) seenDeaths_ = kNoDeathsSeen;
  stepFrame_ = world_.inFrame() ? world_.time().frameCount : -2;
  const auto stepFrameBits = static_cast<std::uint32_t>(stepFrame_);
  // Local poses written by this pass move the world's transform version once, when the pass
  // ends or before anything else could read a pose (see PoseFence).
  const bool wasDeferring = deferPoses_;
  deferPoses_ = true;
  std::size_t w = 0;
  // Tweens that callbacks start during the pass are appended and visited in the same pass, so
  // they show their start value before anything is drawn.
  for (std::size_t i = 0; i < active_.size(); ++i) {
    Prefetch(i);
    const Entry e = active_[i];
    Record& r = At(e.index);
    if (r.gen != e.gen || r.state != State::Active || r.inSequence) continue;
    // An object's token found alive before is read again only once an object has died since
    // the last pass (or during this one): a busy pass then reads no token at all.
    if (!(r.lifeSeen && Object::DeathsOnThisThread() == seenDeaths_)) {
      if (!r.Alive()) {
        Release(r, false);  // its target is gone: no callback may reach into it
        continue;
      }
      r.lifeSeen = r.objectLife;
    }
    if (!r.paused) {
      // A tween made during this frame starts now and advances from the next frame on.
      // Only a fresh tween writes its flags: a busy pass keeps the record's second line clean.
      bool bornNow = false;
      if (r.fresh) {
        bornNow = r.bornFrame == stepFrameBits;
        r.fresh = false;
      }
      const double dt =
          bornNow ? 0.0 : static_cast<double>(r.unscaled ? unscaledDt : scaledDt) * r.timeScale;
      const double full = r.Full();
      const double to = r.elapsed + dt;
      const bool done = to >= full - kEps;
      if (!done && StepPlain(r, to)) {
        if (w != i) active_[w] = e;
        ++w;
        continue;
      }
      if (r.kind == kSequence) {
        RenderSequence(r, done ? full : to, true);
      } else {
        RenderTweener(r, done ? full : to, true);
      }
      if (r.gen != e.gen || r.state != State::Active) continue;
      if (done) {
        Finish(r);
        continue;
      }
    }
    if (w != i) active_[w] = e;
    ++w;
  }
  active_.resize(w);
  seenDeaths_ = deathsBefore;
  PublishPoses();
  deferPoses_ = wasDeferring;
  if (--updating_ == 0 && !pendingFree_.empty()) {
    free_.insert(free_.end(), pendingFree_.begin(), pendingFree_.end());
    pendingFree_.clear();
  }
}

// ---------------------------------------------------------------------------------------------
// Making tweens

Tween Tweens::NodeTween(Node& node, std::uint8_t prop, int dims, std::uint8_t mask, const float* to,
                        float duration) {
  Record& r = Alloc(kTweener);
  r.prop = prop;
  r.dims = static_cast<std::uint8_t>(dims);
  r.mask = mask;
  std::copy_n(to, dims, r.change);  // the end value until the tween starts
  r.duration = std::max(0.0f, duration);
  r.target = &node;
  r.targetKey = &node.sceneObject();
  r.life = node.sceneObject().lifeToken();
  r.objectLife = true;
  return Handle(r);
}

Tween Tweens::Move(Node& node, Vec3 to, float duration) {
  float v[3];
  FromVec3(to, v);
  return NodeTween(node, kPosition, 3, FullMask(3), v, duration);
}
Tween Tweens::MoveX(Node& node, float to, float duration) {
  float v[3] = {to, 0, 0};
  return NodeTween(node, kPosition, 3, 1, v, duration);
}
Tween Tweens::MoveY(Node& node, float to, float duration) {
  float v[3] = {0, to, 0};
  return NodeTween(node, kPosition, 3, 2, v, duration);
}
Tween Tweens::MoveZ(Node& node, float to, float duration) {
  float v[3] = {0, 0, to};
  return NodeTween(node, kPosition, 3, 4, v, duration);
}
Tween Tweens::LocalMove(Node& node, Vec3 to, float duration) {
  float v[3];
  FromVec3(to, v);
  return NodeTween(node, kLocalPosition, 3, FullMask(3), v, duration);
}
Tween Tweens::LocalMoveX(Node& node, float to, float duration) {
  float v[3] = {to, 0, 0};
  return NodeTween(node, kLocalPosition, 3, 1, v, duration);
}
Tween Tweens::LocalMoveY(Node& node, float to, float duration) {
  float v[3] = {0, to, 0};
  return NodeTween(node, kLocalPosition, 3, 2, v, duration);
}
Tween Tweens::LocalMoveZ(Node& node, float to, float duration) {
  float v[3] = {0, 0, to};
  return NodeTween(node, kLocalPosition, 3, 4, v, duration);
}
Tween Tweens::Scale(Node& node, Vec3 to, float duration) {
  float v[3];
  FromVec3(to, v);
  return NodeTween(node, kLocalScale, 3, FullMask(3), v, duration);
}
Tween Tweens::Scale(Node& node, float to, float duration) {
  return Scale(node, Vec3{to, to, to}, duration);
}

Tween Tweens::RotationTween(Node& node, std::uint8_t prop, const float* to, float duration,
                            RotateMode mode, bool quatTarget) {
  Tween t = NodeTween(node, prop, 4, FullMask(4), to, duration);
  Record& r = At(t.index_);
  r.rotateMode = mode;
  r.quatTarget = quatTarget;
  return t;
}
Tween Tweens::Rotate(Node& node, Vec3 euler, float duration, RotateMode mode) {
  float v[4] = {euler.x, euler.y, euler.z, 0};
  return RotationTween(node, kRotation, v, duration, mode, false);
}
Tween Tweens::Rotate(Node& node, Quat to, float duration) {
  float v[4];
  FromQuat(to, v);
  return RotationTween(node, kRotation, v, duration, RotateMode::Fast, true);
}
Tween Tweens::LocalRotate(Node& node, Vec3 euler, float duration, RotateMode mode) {
  float v[4] = {euler.x, euler.y, euler.z, 0};
  return RotationTween(node, kLocalRotation, v, duration, mode, false);
}
Tween Tweens::LocalRotate(Node& node, Quat to, float duration) {
  float v[4];
  FromQuat(to, v);
  return RotationTween(node, kLocalRotation, v, duration, RotateMode::Fast, true);
}

Tween Tweens::PathTween(Node& node, std::uint8_t prop, std::span<const Vec3> waypoints,
                        float duration, PathType type, int resolution) {
  float none[3] = {0, 0, 0};
  Tween t = NodeTween(node, prop, 3, FullMask(3), none, duration);
  Extra& x = ExtraOf(At(t.index_));
  x.pathType = type;
  x.resolution = std::max(1, resolution);
  x.path.reserve(waypoints.size() + 1);  // room for the start point
  x.path.assign(waypoints.begin(), waypoints.end());
  return t;
}
Tween Tweens::Path(Node& node, std::span<const Vec3> waypoints, float duration, PathType type,
                   int resolution) {
  return PathTween(node, kPath, waypoints, duration, type, resolution);
}
Tween Tweens::LocalPath(Node& node, std::span<const Vec3> waypoints, float duration, PathType type,
                        int resolution) {
  return PathTween(node, kLocalPath, waypoints, duration, type, resolution);
}

Tween Tweens::UiTween(void* context, const TweenAccessor& accessor, int dims, std::uint8_t mask,
                      const float* to, float duration, const Object& target,
                      const void* targetKey) {
  Record& r = Alloc(kTweener);
  r.prop = kAccessor;
  ExtraOf(r).accessor = accessor;
  r.target = context;
  r.dims = static_cast<std::uint8_t>(dims);
  r.mask = mask;
  std::copy_n(to, dims, r.change);
  r.duration = std::max(0.0f, duration);
  r.targetKey = targetKey;
  r.life = target.lifeToken();
  r.objectLife = true;
  return Handle(r);
}

Tween Tweens::Custom(const TweenAccessor& accessor, void* context, int dims, const float* to,
                     float duration, const void* targetKey, std::shared_ptr<LifeToken> life) {
  dims = std::clamp(dims, 1, 4);
  Record& r = Alloc(kTweener);
  r.prop = kAccessor;
  ExtraOf(r).accessor = accessor;
  r.target = context;
  r.dims = static_cast<std::uint8_t>(dims);
  r.mask = FullMask(dims);
  std::copy_n(to, dims, r.change);
  r.duration = std::max(0.0f, duration);
  r.targetKey = targetKey;
  r.life = std::move(life);
  return Handle(r);
}

Tween Tweens::MakeFunctionTween(InlineFunction<void(float*)> getter,
                                InlineFunction<void(const float*)> setter, int dims,
                                const float* to, float duration) {
  Record& r = Alloc(kTweener);
  r.prop = kFunction;
  Extra& x = ExtraOf(r);
  x.getFn = std::move(getter);
  x.setFn = std::move(setter);
  r.dims = static_cast<std::uint8_t>(dims);
  r.mask = FullMask(dims);
  std::copy_n(to, dims, r.change);
  r.duration = std::max(0.0f, duration);
  return Handle(r);
}

Tween Tweens::Float(float from, float to, float duration, InlineFunction<void(float)> onValue) {
  Record& r = Alloc(kTweener);
  r.prop = kFunction;
  ExtraOf(r).valueFn = std::move(onValue);
  r.dims = 1;
  r.mask = 1;
  r.change[0] = to;
  r.hasFrom = true;
  r.fromDims = 1;
  r.start[0] = from;
  r.duration = std::max(0.0f, duration);
  return Handle(r);
}

Tween Tweens::DelayedCall(float delay, TweenCallback fn) {
  Record& r = Alloc(kTweener);
  r.duration = std::max(0.0f, delay);
  r.ease = Ease::Linear;
  if (fn) {
    ExtraOf(r).onComplete = std::move(fn);
    r.hasCallbacks = true;
  }
  return Handle(r);
}

Sequence Tweens::NewSequence() {
  Record& r = Alloc(kSequence);
  r.ease = Ease::Linear;
  ExtraOf(r);  // the timeline
  return Sequence(this, r.index, r.gen);
}

void Tweens::AddToSequence(const Sequence& seq, Place place, float at, const TweenBase* child,
                           TweenCallback* callback, float interval) {
  Record* s = Find(seq);
  if (!s) return;  // a stale handle is inert
  if (s->kind != kSequence) return;
  if (s->started || s->inSequence) {
    world_.log().Warning(
        "Tweens: a sequence cannot change once it has started or is inside another sequence");
    return;
  }
  const double when = std::max(0.0, static_cast<double>(at));
  Extra& sx = ExtraAt(s->extra);
  auto insertSorted = [&](double t, std::uint32_t rec) {
    auto pos = std::upper_bound(sx.items.begin(), sx.items.end(), t,
                                [](double v, const Extra::Item& it) { return v < it.at; });
    sx.items.insert(pos, Extra::Item{t, rec});
  };
  auto shiftAll = [&](double by) {
    for (auto& it : sx.items) it.at += by;
    sx.appendEnd += by;
    sx.lastStart += by;
    s->duration = static_cast<float>(s->duration + by);
  };

  if (child) {
    Record* c = Find(*child);
    if (!c) {
      world_.log().Warning("Tweens: cannot add a tween that has ended to a sequence");
      return;
    }
    if (c == s || c->inSequence || c->started) {
      world_.log().Warning(
          "Tweens: a tween joins a sequence only once, before it starts, and not itself");
      return;
    }
    if (c->Endless()) {
      world_.log().Warning("Tweens: an endless tween inside a sequence plays one cycle");
      c->loops = 1;
    }
    ExtraOf(*c).parent = s->index;
    c->inSequence = true;
    const double length = c->Full();
    if (place == Place::Prepend) {
      shiftAll(length);
      sx.items.insert(sx.items.begin(), Extra::Item{0, c->index});
      sx.lastStart = 0;
      return;
    }
    const double t = place == Place::Append ? sx.appendEnd
                     : place == Place::Join ? sx.lastStart
                                            : when;
    insertSorted(t, c->index);
    sx.lastStart = t;
    sx.appendEnd = std::max(sx.appendEnd, t + length);
    s->duration = static_cast<float>(std::max<double>(s->duration, sx.appendEnd));
    return;
  }

  if (callback) {
    Record& c = Alloc(kCallback);
    Extra& cx = ExtraOf(c);
    cx.parent = s->index;
    cx.onComplete = std::move(*callback);
    c.inSequence = true;
    c.hasCallbacks = true;
    if (place == Place::Prepend) {
      sx.items.insert(sx.items.begin(), Extra::Item{0, c.index});
      return;
    }
    const double t = place == Place::Append ? sx.appendEnd : when;
    insertSorted(t, c.index);
    s->duration = static_cast<float>(std::max<double>(s->duration, t));
    return;
  }

  const double length = std::max(0.0f, interval);
  if (place == Place::Prepend) {
    shiftAll(length);
    return;
  }
  sx.appendEnd += length;
  s->duration = static_cast<float>(std::max<double>(s->duration, sx.appendEnd));
}

// ---------------------------------------------------------------------------------------------
// Control

template <class Match>
int Tweens::KillWhere(Match&& match, bool complete) {
  int n = 0;
  const std::size_t n0 = active_.size();
  for (std::size_t i = 0; i < n0 && i < active_.size(); ++i) {
    const Entry e = active_[i];
    Record& r = At(e.index);
    if (r.gen != e.gen || r.state != State::Active || r.inSequence) continue;
    if (!match(r)) continue;
    KillRecord(r, complete);
    ++n;
  }
  if (!updating_) {
    // Drop the entries of what just ended so that killing without stepping cannot pile up.
    std::erase_if(active_, [&](const Entry& e) {
      const Record& r = At(e.index);
      return r.gen != e.gen || r.state != State::Active || r.inSequence;
    });
  }
  return n;
}

template <class Match>
bool Tweens::AnyWhere(Match&& match, bool alsoPlaying) const {
  for (const Entry& e : active_) {
    const Record& r = At(e.index);
    if (r.gen != e.gen || r.state != State::Active || r.inSequence) continue;
    if (!r.Alive()) continue;
    if (alsoPlaying && r.paused) continue;
    if (match(r)) return true;
  }
  return false;
}

int Tweens::Kill(TweenId id, bool complete) {
  if (id.kind() == TweenId::Kind::None) return 0;
  return KillWhere([&](const Record& r) { return HasId(r, id); }, complete);
}
int Tweens::Kill(const Object& target, bool complete) {
  const void* key = &target;
  return KillWhere([key](const Record& r) { return r.targetKey == key; }, complete);
}
int Tweens::Kill(const Node& target, bool complete) {
  return Kill(target.sceneObject(), complete);
}
int Tweens::KillAll(bool complete) {
  return KillWhere([](const Record&) { return true; }, complete);
}

int Tweens::Pause(TweenId id) {
  int n = 0;
  for (const Entry& e : active_) {
    Record& r = At(e.index);
    if (r.gen == e.gen && r.state == State::Active && !r.inSequence && HasId(r, id)) {
      r.paused = true;
      ++n;
    }
  }
  return n;
}
int Tweens::Play(TweenId id) {
  int n = 0;
  for (const Entry& e : active_) {
    Record& r = At(e.index);
    if (r.gen == e.gen && r.state == State::Active && !r.inSequence && HasId(r, id)) {
      r.paused = false;
      ++n;
    }
  }
  return n;
}

bool Tweens::IsTweening(TweenId id, bool alsoPlaying) const {
  if (id.kind() == TweenId::Kind::None) return false;
  return AnyWhere([&](const Record& r) { return HasId(r, id); }, alsoPlaying);
}
bool Tweens::IsTweening(const Object& target, bool alsoPlaying) const {
  const void* key = &target;
  return AnyWhere([key](const Record& r) { return r.targetKey == key; }, alsoPlaying);
}
bool Tweens::IsTweening(const Node& target, bool alsoPlaying) const {
  return IsTweening(target.sceneObject(), alsoPlaying);
}

int Tweens::ActiveCount() const {
  int n = 0;
  for (const Entry& e : active_) {
    const Record& r = At(e.index);
    if (r.gen == e.gen && r.state == State::Active && !r.inSequence && r.Alive()) ++n;
  }
  return n;
}

void Tweens::SetCallback(const TweenBase& h, TweenCallback Extra::*slot, TweenCallback fn) {
  Record* r = Find(h);
  if (!r) return;
  if (!fn && !r->hasCallbacks) return;
  ExtraOf(*r).*slot = std::move(fn);
  r->hasCallbacks = true;
}

// ---------------------------------------------------------------------------------------------
// Handles

bool TweenBase::IsActive() const {
  return sys_ && sys_->Find(*this) != nullptr;
}

bool TweenBase::IsPlaying() const {
  if (!sys_) return false;
  const Tweens::Record* r = sys_->Find(*this);
  while (r && r->inSequence) r = &sys_->At(sys_->ParentOf(*r));
  return r && r->state == State::Active && !r->paused;
}

float TweenBase::Duration(bool includeLoops) const {
  const Tweens::Record* r = sys_ ? sys_->Find(*this) : nullptr;
  if (!r) return 0;
  if (!includeLoops) return r->duration;
  return r->Endless() ? -1.0f : static_cast<float>(r->Full());
}

float TweenBase::Elapsed(bool includeLoops) const {
  const Tweens::Record* r = sys_ ? sys_->Find(*this) : nullptr;
  if (!r) return 0;
  if (includeLoops) return static_cast<float>(r->elapsed);
  const double t = r->elapsed - r->delay;
  if (t <= 0 || r->duration <= 0) return 0;
  if (!r->Endless() && t >= static_cast<double>(r->duration) * r->loops) return r->duration;
  return static_cast<float>(std::fmod(t, static_cast<double>(r->duration)));
}

int TweenBase::CompletedLoops() const {
  const Tweens::Record* r = sys_ ? sys_->Find(*this) : nullptr;
  return r ? r->completedLoops : 0;
}

void TweenBase::Pause() {
  if (auto* r = sys_ ? sys_->FindTop(*this, "Pause") : nullptr) r->paused = true;
}
void TweenBase::Play() {
  if (auto* r = sys_ ? sys_->FindTop(*this, "Play") : nullptr) r->paused = false;
}
void TweenBase::Kill(bool complete) {
  if (auto* r = sys_ ? sys_->FindTop(*this, "Kill") : nullptr) sys_->KillRecord(*r, complete);
}
void TweenBase::Complete() {
  auto* r = sys_ ? sys_->FindTop(*this, "Complete") : nullptr;
  if (r && !r->Endless()) sys_->KillRecord(*r, true);
}

void TweenBase::Goto(float seconds, bool andPlay) {
  auto* r = sys_ ? sys_->FindTop(*this, "Goto") : nullptr;
  if (!r) return;
  const double full = r->Full();
  const double to = std::clamp(static_cast<double>(r->delay) + std::max(0.0f, seconds), 0.0, full);
  const std::uint32_t gen = r->gen;
  sys_->RenderTo(*r, to, false);
  if (r->gen != gen || r->state != State::Active) return;
  r->paused = !andPlay;
  if (!r->Endless() && to >= full - kEps) sys_->Finish(*r);
}

namespace {
const char* const kLockedText =
    "Tweens: loops, delay, relative and start values are set before the tween starts and "
    "outside a sequence";
}

void TweenBase::DoSetEase(Ease ease) {
  if (auto* r = sys_ ? sys_->Find(*this) : nullptr) {
    if (ease == Ease::Unset)
      ease = sys_->defaultEase == Ease::Unset ? Ease::Linear : sys_->defaultEase;
    r->ease = ease;
    r->easeFn = nullptr;
  }
}
void TweenBase::DoSetEase(EaseFunction ease) {
  if (auto* r = sys_ ? sys_->Find(*this) : nullptr) r->easeFn = ease;
}
void TweenBase::DoSetLoops(int count, LoopType type) {
  auto* r = sys_ ? sys_->Find(*this) : nullptr;
  if (!r) return;
  if (r->started || r->inSequence) {
    sys_->world_.log().Warning(kLockedText);
    return;
  }
  r->loops = count < 0 ? -1 : std::max(1, count);
  r->loopType = type;
}
void TweenBase::DoSetDelay(float seconds) {
  auto* r = sys_ ? sys_->Find(*this) : nullptr;
  if (!r) return;
  if (r->started || r->inSequence) {
    sys_->world_.log().Warning(kLockedText);
    return;
  }
  r->delay = std::max(0.0f, seconds);
}
void TweenBase::DoSetRelative(bool relative) {
  auto* r = sys_ ? sys_->Find(*this) : nullptr;
  if (!r) return;
  if (r->started) {
    sys_->world_.log().Warning(kLockedText);
    return;
  }
  r->relative = relative;
}
void TweenBase::DoSetId(TweenId id) {
  auto* r = sys_ ? sys_->Find(*this) : nullptr;
  if (!r) return;
  r->idKind = id.kind();
  if (id.kind() == TweenId::Kind::None && r->extra == kNoExtra) return;
  Tweens::Extra& x = sys_->ExtraOf(*r);
  x.idNumber = id.number();
  x.idText.assign(id.text());
}
void TweenBase::DoSetTarget(const Object& target) {
  auto* r = sys_ ? sys_->Find(*this) : nullptr;
  if (!r) return;
  r->targetKey = &target;
  r->life = target.lifeToken();
  r->objectLife = true;
  r->lifeSeen = false;
}
void TweenBase::DoSetUpdate(bool unscaled) {
  if (auto* r = sys_ ? sys_->Find(*this) : nullptr) r->unscaled = unscaled;
}
void TweenBase::DoSetTimeScale(float scale) {
  if (auto* r = sys_ ? sys_->Find(*this) : nullptr) r->timeScale = std::max(0.0f, scale);
}
void TweenBase::DoFrom(int dims, const float* values) {
  auto* r = sys_ ? sys_->Find(*this) : nullptr;
  if (!r) return;
  if (r->started) {
    sys_->world_.log().Warning(kLockedText);
    return;
  }
  r->hasFrom = true;
  r->fromDims = static_cast<std::uint8_t>(std::clamp(dims, 1, 4));
  std::copy_n(values, r->fromDims, r->start);  // the start value until the tween starts
}
void TweenBase::DoOnComplete(TweenCallback fn) {
  if (sys_) sys_->SetCallback(*this, &Tweens::Extra::onComplete, std::move(fn));
}
void TweenBase::DoOnKill(TweenCallback fn) {
  if (sys_) sys_->SetCallback(*this, &Tweens::Extra::onKill, std::move(fn));
}
void TweenBase::DoOnUpdate(TweenCallback fn) {
  if (sys_) sys_->SetCallback(*this, &Tweens::Extra::onUpdate, std::move(fn));
}
void TweenBase::DoOnStepComplete(TweenCallback fn) {
  if (sys_) sys_->SetCallback(*this, &Tweens::Extra::onStepComplete, std::move(fn));
}

Sequence& Sequence::Append(const TweenBase& tween) {
  if (sys_) sys_->AddToSequence(*this, Tweens::Place::Append, 0, &tween, nullptr, 0);
  return *this;
}
Sequence& Sequence::Join(const TweenBase& tween) {
  if (sys_) sys_->AddToSequence(*this, Tweens::Place::Join, 0, &tween, nullptr, 0);
  return *this;
}
Sequence& Sequence::Insert(float atSeconds, const TweenBase& tween) {
  if (sys_) sys_->AddToSequence(*this, Tweens::Place::Insert, atSeconds, &tween, nullptr, 0);
  return *this;
}
Sequence& Sequence::Prepend(const TweenBase& tween) {
  if (sys_) sys_->AddToSequence(*this, Tweens::Place::Prepend, 0, &tween, nullptr, 0);
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  if (sys_) sys_->AddToSequence(*this, Tweens::Place::Append, 0, nullptr, nullptr, seconds);
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  if (sys_) sys_->AddToSequence(*this, Tweens::Place::Prepend, 0, nullptr, nullptr, seconds);
  return *this;
}
Sequence& Sequence::AppendCallback(TweenCallback fn) {
  if (sys_) sys_->AddToSequence(*this, Tweens::Place::Append, 0, nullptr, &fn, 0);
  return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback fn) {
  if (sys_) sys_->AddToSequence(*this, Tweens::Place::Insert, atSeconds, nullptr, &fn, 0);
  return *this;
}

}  // namespace engine
