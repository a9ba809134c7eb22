/*
 * Runs a state machine that picks the clip playing on an object, moves the clip's time forward,
 * writes its poses to nodes and calls its events by name. Setting a controller or rebinding
 * creates the parameters and enters the default state; after that a Step takes at most one
 * transition and then plays forward, if need be through several chained states. Transitions are
 * compiled to indexes, and the search for one is skipped while nothing it depends on has changed.
 * Event receivers may disable, destroy or redirect the animator during a step, so playback checks
 * for that after each event.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/animation_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// A chain of states whose clips end at once (zero length, or entered at their end) may hop
// this many times in one advance; a longer chain goes on in the next frame.
constexpr int kMaxHops = 32;
// A looping clip played forward over very many cycles in one advance fires the events of the
// last cycles only.
constexpr double kMaxEventCycles = 64;
}  // namespace

// ---- controller and parameters ----

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Everything that points into the old controller is dropped below. With a null controller the
  // animator stays without a state, and Step does nothing.
  controller_ = std::move(controller);
  state_ = nullptr;
  transitionsSettled_ = false;
  parameters_.clear();
  bindings_.clear();
  clipTargets_.clear();
  machine_.controller = nullptr;
  if (!controller_) return;
  // Problems are logged but do not stop the set-up; the code that follows states and transitions
  // copes with missing targets by itself.
  for (const std::string& problem : controller_->Validate()) world().log().Error(problem);
  Rebind();
}

// Puts all parameters back to their declared defaults and discards the compiled transitions, which
// hold indexes into this list.
void Animator::ResetParameters() {
  parameters_.clear();
  transitionsSettled_ = false;
  machine_.controller = nullptr;  // its conditions point into the parameters
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) {
    Parameter v{&p};
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // Only a Bool takes the declared default; a trigger starts unset whatever its declaration
    // says, so no transition fires by accident at the start.
    v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
    parameters_.push_back(v);
  }
}

// Starts over: forgets the nodes found so far, resets the parameters and enters the default state
// at time 0. Use it when nodes below the object were replaced, since the paths are then searched
// again.
void Animator::Rebind() {
  bindings_.clear();
  clipTargets_.clear();
  ResetParameters();
  state_ = nullptr;
  if (!controller_) return;
  std::size_t curves = 0;
  // Room for the nodes of every state's clip now (when the animator is set up, with its
  // object), so that a state's first frame allocates nothing; the nodes are found then.
  for (const AnimatorState& st : controller_->states()) {
    const AnimationClip* clip = st.clip.get();
    // States that share a clip share one entry, as the nodes depend on the clip and not on the
    // state.
    if (!clip || std::any_of(clipTargets_.begin(), clipTargets_.end(),
                             [clip](const ClipTargets& t) { return t.clip == clip; }))
      continue;
    clipTargets_.push_back({clip, std::vector<Ref<SceneObject>>(clip->curves.size())});
    curves += clip->curves.size();
  }
  bindings_.reserve(curves);
  eventReceivers_.reserve(sceneObject().components().size() + 4);
  // An unknown default state leaves the animator idle until Play enters a state by name.
  if (const AnimatorState* s = controller_->FindState(controller_->defaultState())) Enter(*s, 0);
}

// The set remembers keys, not texts: a fault that recurs every frame is logged once per animator,
// and faults under different keys are reported separately.
void Animator::WarnOnce(const std::string& key, const std::string& text) const {
  if (warned_.insert(key).second) world().log().Warning(text);
}

// The first parameter of the name decides. If its type differs from the one asked for, the result
// is null even if a later parameter of that name would fit.
const Animator::Parameter* Animator::FindParameter(std::string_view name,
                                                   AnimatorParameterType type, bool warn) const {
  if (!controller_) {
    if (warn) WarnOnce("controller", "Animator on '" + this->name() + "' has no controller.");
    return nullptr;
  }
  for (const Parameter& p : parameters_) {
    if (p.declared->name != name) continue;
    if (p.declared->type == type) return &p;
    if (warn)
      WarnOnce("type:" + std::string(name), "Animator on '" + this->name() + "': parameter '" +
                                                std::string(name) + "' is a " +
                                                AnimatorParameterTypeName(p.declared->type) +
                                                ", not a " + AnimatorParameterTypeName(type) + ".");
    return nullptr;
  }
  if (warn)
    WarnOnce("param:" + std::string(name), "Animator on '" + this->name() + "': parameter '" +
                                               std::string(name) + "' does not exist.");
  return nullptr;
}

Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type,
                                             bool warn) {
  // Shares the const search. Casting the const away is valid because this overload runs on a
  // non-const animator, which owns the parameters.
  return const_cast<Parameter*>(std::as_const(*this).FindParameter(name, type, warn));
}

// The trigger stays set until a transition that reads it is taken or ResetTrigger clears it. Like
// the other setters, this clears the settled flag, without which the next Step could skip the
// search and miss the change.
void Animator::SetTrigger(std::string_view name) {
  if (auto* p = FindParameter(name, AnimatorParameterType::Trigger, true))
    p->b = true, transitionsSettled_ = false;
}
void Animator::ResetTrigger(std::string_view name) {
  if (auto* p = FindParameter(name, AnimatorParameterType::Trigger, true))
    p->b = false, transitionsSettled_ = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  auto* p = FindParameter(name, AnimatorParameterType::Trigger, true);
  return p && p->b;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (auto* p = FindParameter(name, AnimatorParameterType::Bool, true))
    p->b = value, transitionsSettled_ = false;
}
bool Animator::GetBool(std::string_view name) const {
  auto* p = FindParameter(name, AnimatorParameterType::Bool, true);
  return p && p->b;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (auto* p = FindParameter(name, AnimatorParameterType::Int, true))
    p->i = value, transitionsSettled_ = false;
}
// A missing or mistyped parameter reads as 0 here, and as false or 0.0 in the other getters, with
// one warning.
int Animator::GetInteger(std::string_view name) const {
  auto* p = FindParameter(name, AnimatorParameterType::Int, true);
  return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (auto* p = FindParameter(name, AnimatorParameterType::Float, true))
    p->f = value, transitionsSettled_ = false;
}
float Animator::GetFloat(std::string_view name) const {
  auto* p = FindParameter(name, AnimatorParameterType::Float, true);
  return p ? p->f : 0.0f;
}

// ---- states ----

void Animator::Enter(const AnimatorState& state, double startTime) {
  // Points into the controller, which the animator keeps alive through its shared pointer.
  state_ = &state;
  // -2 means that the id has not been looked up yet, in contrast to -1 for a state the compiled
  // machine does not know. TakeTransition fills it in when needed.
  stateNameId_ = -2;
  transitionsSettled_ = false;
  stateTime_ = startTime;
  // Makes the next advance include its starting time, so that an event at time 0 fires on entry.
  cursorInclusive_ = true;
  // Lets FireEvents notice that a receiver changed the state, even when it entered the same state
  // again.
  ++generation_;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!controller_) {
    WarnOnce("controller", "Animator on '" + name() + "' has no controller.");
    return;
  }
  const AnimatorState* s = controller_->FindState(stateName);
  if (!s) {
    WarnOnce("state:" + std::string(stateName),
             "Animator on '" + name() + "': no state named '" + std::string(stateName) + "'.");
    return;
  }
  // The start is a fraction of the clip: 0.5 of a 2 s clip starts at 1 s. Negative values become
  // 0, and a state without a clip starts at 0. The pose is not written until the next Step.
  double length = s->clip ? std::max(0.0f, s->clip->length) : 0.0f;
  Enter(*s, std::max(0.0f, normalizedTime) * length);
}

const std::string& Animator::currentStateName() const {
  static const std::string kNone;
  return state_ ? state_->name : kNone;
}

float Animator::normalizedTime() const {
  if (!state_ || !state_->clip) return 0;
  if (state_->clip->length <= 0) return 1;
  // Not wrapped for loops: 5 s into a 2 s clip gives 2.5, two full rounds and a half. It also
  // grows past 1 in a non-looping state that has no successor.
  return static_cast<float>(stateTime_ / state_->clip->length);
}

// ---- stepping ----

void Animator::OnEnable() {
  world().Service<AnimationSystem>().Add(*this);
  // The reset was postponed from OnDisable to this moment, so a disabled animator keeps its state
  // and parameters readable until it is enabled again.
  if (resetOnEnable_) {
    resetOnEnable_ = false;
    Rebind();
  }
}

void Animator::OnDisable() {
  if (auto* system = world().FindService<AnimationSystem>()) system->Remove(*this);
  if (!keepStateOnDisable) resetOnEnable_ = true;
}

void Animator::Advance(float deltaTime) {
  // Poses are written here even if the animation system has posing switched off.
  Step(deltaTime, true);
}

void Animator::Step(float deltaTime, bool pose) {
  if (!IsActiveAndEnabled() || !state_) return;
  const std::uint64_t shape = controller_->shape();
  // A failed search need not be repeated until a parameter, the state or the controller's shape
  // changes, since conditions read nothing else. After a transition the flag stays clear, so the
  // new state's own transitions are examined in the next Step.
  if (!(transitionsSettled_ && settledShape_ == shape) && !TakeTransition()) {
    transitionsSettled_ = true;
    settledShape_ = shape;
  }
  // Negative frame times and speeds count as 0, so the state's time does not run backwards.
  double seconds = static_cast<double>(std::max(0.0f, deltaTime)) * std::max(0.0f, speed);
  PlayForward(seconds, pose);
}

// Returns the compiled transitions, rebuilding them when the controller or its number of states or
// transitions differs from the last build. States are identified by the index of the first state
// with their name, so states of the same name share an id.
const Animator::Machine& Animator::CurrentMachine() {
  const AnimatorController& c = *controller_;
  Machine& m = machine_;
  // Controllers are built before use and only grow; one that grew is compiled again.
  if (m.controller == &c && m.states == c.states().size() &&
      m.transitions == c.transitions().size())
    return m;
  m = Machine{};
  m.controller = &c;
  m.states = c.states().size();
  m.transitions = c.transitions().size();
  auto nameId = [&c](std::string_view name) {
    int i = 0;
    for (const AnimatorState& s : c.states()) {
      if (s.name == name) return i;
      ++i;
    }
    return -1;
  };
  for (const AnimatorState& s : c.states()) m.nameIds.emplace_back(&s, nameId(s.name));
  m.from.resize(c.states().size());
  for (const AnimatorTransition& t : c.transitions()) {
    // The target is looked up once here. It may be null for an unknown name, and TakeTransition
    // then passes the transition over.
    CompiledTransition ct{&t, c.FindState(t.to), nameId(t.to), {}, {}};
    for (const AnimatorCondition& cond : t.conditions) {
      int reads = -1;  // the last parameter of the name, as a search through them all finds
      for (std::size_t i = 0; i < parameters_.size(); ++i) {
        const AnimatorParameter& declared = *parameters_[i].declared;
        if (declared.name != cond.parameter) continue;
        reads = static_cast<int>(i);
        if (declared.type == AnimatorParameterType::Trigger)
          ct.consumes.push_back(static_cast<int>(i));
      }
      // One entry is added per condition, including -1 for an unknown parameter, so that reads[k]
      // belongs to conditions[k].
      ct.reads.push_back(reads);
    }
    if (t.fromAnyState) {
      // Both lists keep the controller's order, which is the priority: the first transition that
      // can be taken wins.
      m.fromAny.push_back(std::move(ct));
    } else if (const int from = nameId(t.from); from >= 0) {
      m.from[static_cast<std::size_t>(from)].push_back(std::move(ct));
    }  // from a state that does not exist: never taken
  }
  return m;
}

int Animator::NameIdOf(const AnimatorState* state) const {
  for (const auto& [s, id] : machine_.nameIds)
    if (s == state) return id;
  return -1;  // a state of another controller: it matches no transition's names
}

// All conditions must hold. An empty list holds at once, so such a transition is taken at the
// first check; a condition on an unknown parameter blocks its transition for good.
bool Animator::ConditionsHold(const CompiledTransition& t) const {
  const std::vector<AnimatorCondition>& conditions = t.source->conditions;
  for (std::size_t k = 0; k < conditions.size(); ++k) {
    const AnimatorCondition& c = conditions[k];
    if (t.reads[k] < 0) return false;
    const Parameter* p = &parameters_[static_cast<std::size_t>(t.reads[k])];
    bool holds = false;
    switch (p->declared->type) {
      case AnimatorParameterType::Trigger:
        // A trigger answers to If alone: IfNot on a trigger does not hold, even while it is unset.
        holds = c.mode == AnimatorConditionMode::If && p->b;
        break;
      case AnimatorParameterType::Bool:
        holds = (c.mode == AnimatorConditionMode::If && p->b) ||
                (c.mode == AnimatorConditionMode::IfNot && !p->b);
        break;
      case AnimatorParameterType::Int: {
        float v = static_cast<float>(p->i);
        // Equality uses the rounded threshold, while greater and less use it as given. With a
        // threshold of 2.6, a value of 3 satisfies both Equals and Greater, and 2 satisfies Less.
        int th = static_cast<int>(std::lround(c.threshold));
        holds = (c.mode == AnimatorConditionMode::Greater && v > c.threshold) ||
                (c.mode == AnimatorConditionMode::Less && v < c.threshold) ||
                (c.mode == AnimatorConditionMode::Equals && p->i == th) ||
                (c.mode == AnimatorConditionMode::NotEqual && p->i != th);
        break;
      }
      case AnimatorParameterType::Float:
        // Floats have no equality test; a condition with Equals or NotEqual on one does not hold.
        holds = (c.mode == AnimatorConditionMode::Greater && p->f > c.threshold) ||
                (c.mode == AnimatorConditionMode::Less && p->f < c.threshold);
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Takes the first possible transition, trying those from any state before those of the current
// state. It returns false if none can be taken, which lets Step mark the search as settled.
bool Animator::TakeTransition() {
  const Machine& m = CurrentMachine();
  if (stateNameId_ == -2) stateNameId_ = NameIdOf(state_);
  const CompiledTransition* taken = nullptr;
  for (const CompiledTransition& t : m.fromAny) {
    // Without this check, an any-state transition whose Bool stays true would restart its own
    // target state over and over. The comparison is by name id.
    if (!t.source->canTransitionToSelf && t.toName >= 0 && t.toName == stateNameId_) continue;
    if (!ConditionsHold(t) || !t.target) continue;  // no target: reported by Validate
    taken = &t;
    break;
  }
  if (!taken && stateNameId_ >= 0)
    for (const CompiledTransition& t : m.from[static_cast<std::size_t>(stateNameId_)]) {
      if (!ConditionsHold(t) || !t.target) continue;
      taken = &t;
      break;
    }
  if (!taken) return false;
  // Triggers are used up only by the transition that is taken; those read by rejected ones stay
  // set for a later check. Bools and numbers keep their values.
  for (const int i : taken->consumes) parameters_[static_cast<std::size_t>(i)].b = false;
  Enter(*taken->target, 0);
  return true;
}

// Advances the current state by the given seconds and passes on to its successor when a
// non-looping clip ends, carrying the remaining time along. It returns false when an event
// receiver interrupted the advance.
bool Animator::PlayForward(double seconds, bool pose) {
  for (int hop = 0; hop < kMaxHops; ++hop) {
    const AnimatorState* st = state_;
    const AnimationClip* clip = st->clip.get();
    double rate = std::max(0.0f, st->speed);
    double from = stateTime_;
    double to = from + seconds * rate;
    // Stored before any event fires, so a receiver that asks for the time sees the end of this
    // advance, and one that calls Play is not overwritten afterwards.
    stateTime_ = to;
    if (!clip) return true;
    double length = std::max(0.0f, clip->length);
    bool loops = clip->loop && length > 0;
    bool inclusive = cursorInclusive_;
    // Cleared before the events for the same reason: a receiver that enters a state sets it again,
    // and that must survive.
    cursorInclusive_ = false;
    if (loops || to < length) {
      // The pose comes before the events, so receivers see the nodes where the clip has put them.
      // A looping clip wraps: 5 s into a 2 s clip shows the pose at 1 s.
      if (pose) ApplyPose(*clip, static_cast<float>(loops ? std::fmod(to, length) : to));
      return FireEvents(*clip, from, inclusive, to);
    }
    // A non-looping clip reaches its end in this advance.
    if (pose) ApplyPose(*clip, static_cast<float>(length));
    if (!FireEvents(*clip, from, inclusive, length)) return false;
    // Without a successor the last pose is held. Time goes on beyond the end, but the end events
    // are not repeated, because later ranges start at or after the length and exclude their start.
    if (st->next.empty()) return true;
    const AnimatorState* next = controller_->FindState(st->next);
    if (!next) return true;  // reported by Validate when the controller was set
    // Time past the end is turned back into seconds before it goes to the next state. At speed 2,
    // 0.3 s from 0.9 in a 1 s clip reaches 1.5; the surplus 0.5 is 0.25 s. The max leaves out time
    // that was already beyond the end before this advance.
    double leftover = to - std::max(from, length);
    Enter(*next, 0);
    // At rate 0 a state can get here only by starting at or past its end; there is no surplus
    // then, and the division is avoided.
    seconds = rate > 0 ? leftover / rate : 0.0;
  }
  WarnOnce("hops", "Animator on '" + name() + "': states of controller '" + controller_->name +
                       "' follow each other without time passing.");
  return true;
}

// Fires the events after from, up to and including to; from itself counts only just after a state
// was entered. Consecutive advances therefore neither skip an event on their border nor fire it
// twice.
bool Animator::FireEvents(const AnimationClip& clip, double from, bool includeFrom, double to) {
  if (clip.events.empty()) return true;
  // Holding the token keeps the alive flag readable after a receiver has destroyed this animator.
  // It is tested first, before any member is touched.
  std::shared_ptr<LifeToken> life;  // taken at the first event: most advances pass none
  const std::uint64_t generation = generation_;
  auto fireRange = [&](double lo, bool loInclusive, double hi) {
    for (const AnimationEvent& e : clip.events) {
      double t = e.time;
      // Relies on the events being in ascending time order.
      if (t > hi) break;
      if (t < lo || (t == lo && !loInclusive)) continue;
      if (!life) life = lifeToken();
      FireEvent(clip, e);
      // A receiver may disable or destroy the animator, or send it to another state.
      if (!life->alive || generation != generation_ || !IsActiveAndEnabled()) return false;
    }
    return true;
  };
  double length = std::max(0.0f, clip.length);
  // The end is cut to the clip's length, so a long frame fires the last events once.
  if (!clip.loop || length <= 0) return fireRange(from, includeFrom, std::min(to, length));
  double first = std::floor(from / length);
  double last = std::floor(to / length);
  // After a huge step, the start moves to the beginning of a cycle 64 before the last one, and
  // events at time 0 of that cycle count.
  if (last - first > kMaxEventCycles) {
    first = last - kMaxEventCycles;
    from = first * length;
    includeFrom = true;
  }
  // Splits the advance into cycles with clip-local times. From 1.5 to 4.5 in a 2 s clip gives 1.5
  // to 2, then 0 to 2, then 0 to 0.5. Later cycles include their start, so an event at 0 fires in
  // each of them.
  for (double k = first; k <= last; k += 1) {
    bool isFirst = k == first;
    double lo = isFirst ? from - k * length : 0.0;
    double hi = std::min(to - k * length, length);
    if (!fireRange(lo, isFirst ? includeFrom : true, hi)) return false;
  }
  return true;
}

void Animator::FireEvent(const AnimationClip& clip, const AnimationEvent& e) {
  // A copy: a receiver may add components to the object. On a scratch stack read by index
  // (a receiver may fire this animator's events again), so a steady event allocates nothing.
  const std::size_t base = eventReceivers_.size();
  for (auto& c : sceneObject().components())
    if (c->IsAlive()) eventReceivers_.push_back(c.get());
  const std::size_t end = eventReceivers_.size();
  bool received = false;
  for (std::size_t i = base; i < end; ++i) {
    Component* c = eventReceivers_[i];
    // Checked again at the moment of the call, since an earlier receiver may have destroyed this
    // one.
    if (!c->IsAlive() || !c->HasCallable(e.function)) continue;
    received = true;
    c->CallByName(e.function);
  }
  // Cuts back to the mark and leaves an outer call's entries in place. The storage is kept for the
  // next event.
  eventReceivers_.resize(base);
  if (!received)
    WarnOnce("event:" + e.function, "Animation event '" + e.function + "' of clip '" + clip.name +
                                        "' on '" + name() + "' has no receiver.");
}

// ---- poses ----

Node* Animator::Resolve(const std::string& path) {
  // A path found before is answered from the cache while its node lives. If the node is gone, the
  // path is walked again, so a new child of the same name is picked up.
  for (Binding& b : bindings_)
    if (b.path == path) {
      if (b.target) return &b.target->node();
      break;
    }
  Node* n = &node();
  std::size_t start = 0;
  // Goes down one name at a time: "Arm/Hand" finds "Arm", moves start to 4, finds "Hand" and ends.
  // An empty path skips the loop and yields the animator's own node.
  while (n && start < path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    n = n->Find(std::string_view(path).substr(start, slash - start));
    start = slash + 1;
  }
  if (!n) {
    // Nothing is cached for a failure, so the search is repeated on the next pose and succeeds
    // once the node exists.
    WarnOnce("path:" + path,
             "Animator on '" + name() + "': no node at path '" + path + "' to animate.");
    return nullptr;
  }
  // Removes the entry of a vanished node first, so that a path has one binding and the search
  // above cannot stop at the dead one.
  bindings_.erase(std::remove_if(bindings_.begin(), bindings_.end(),
                                 [&](const Binding& b) { return b.path == path; }),
                  bindings_.end());
  bindings_.push_back({path, Ref<SceneObject>(n->sceneObject())});
  return n;
}

void Animator::ApplyPose(const AnimationClip& clip, float clipTime) {
  auto known = std::find_if(clipTargets_.begin(), clipTargets_.end(),
                            [&clip](const ClipTargets& t) { return t.clip == &clip; });
  // The stored nodes match the curves by index. If the number of curves has changed since, all of
  // them are cleared and found again.
  if (known == clipTargets_.end() || known->nodes.size() != clip.curves.size()) {
    if (known == clipTargets_.end()) known = clipTargets_.insert(clipTargets_.end(), {&clip, {}});
    known->nodes.assign(clip.curves.size(), nullptr);
  }
  for (std::size_t k = 0; k < clip.curves.size(); ++k) {
    const PoseCurve& curve = clip.curves[k];
    // A curve without keys leaves its channel as it is.
    if (curve.keys.empty()) continue;
    Ref<SceneObject>& target = known->nodes[k];
    Node* n = target ? &target->node() : Resolve(curve.path);
    if (!n) continue;
    // Remembered per curve, so later frames skip the comparison of path strings in Resolve.
    if (!target) target = &n->sceneObject();
    // Curves are applied in order, so if two of them drive the same channel of one node, the later
    // one wins.
    Vec3 v = curve.Evaluate(clipTime);
    switch (curve.channel) {
      case PoseChannel::Position:
        n->SetLocalPosition(v);
        break;
      case PoseChannel::Rotation:
        n->SetLocalEulerAngles(v);
        break;
      case PoseChannel::Scale:
        n->SetLocalScale(v);
        break;
    }
  }
}

}  // namespace engine
