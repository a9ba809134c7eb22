#pragma once
// Animator: runs an AnimatorController on its object. Each frame, after the components'
// update, the routines and the delayed calls (so a trigger set anywhere in the frame's update
// phase is seen in the same frame) and before late update, the AnimationSystem advances every
// enabled animator: it takes at most one transition whose conditions hold (transitions from
// any state first, then those of the current state, in the order they were added), advances
// the current clip by the scaled frame time × speed, calls the clip events passed on the way,
// writes the clip's node poses, and enters the state's next state when a non-looping clip
// ends. A disabled animator (or one on an inactive object) does not advance.
//
// A clip event calls the operation of its name (Component::DeclareCallables) on every live
// component of the animator's object that declares it, enabled or not, as delayed calls do;
// an event nobody declares is reported once per animator. Events fire in time order, each
// once per pass over its time; a receiver that disables, destroys or re-plays the animator
// ends the rest of that advance.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Animator : public Component {
 public:
  float speed = 1;  // multiplies every state's playback; negative counts as 0
  /// Keep state, time and parameters when disabled; otherwise enabling again starts over from
  /// the default state with the default parameter values.
  bool keepStateOnDisable = false;
  bool useUnscaledTime = false;

  /// Uses `controller` from its default state, with its default parameter values; problems the
  /// controller's Validate() reports are logged as errors. nullptr: the animator does nothing.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  /// Sets a trigger; it stays set until a transition consumes it or ResetTrigger clears it.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  /// Whether a trigger is set and not consumed yet.
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  /// Enters the named state at once, `normalizedTime` (0..1) into its clip; events before
  /// that point do not fire. Unknown state: a warning, nothing changes.
  void Play(std::string_view stateName, float normalizedTime = 0);
  /// Back to the default state with the default parameter values.
  void Rebind();

  /// Name of the current state; empty without a controller.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
  /// Seconds played in the current state (grows past the clip's length).
  double stateTime() const { return stateTime_; }
  /// Time in the current state over its clip's length: the integer part counts completed
  /// loops; a finished non-looping clip reports at least 1. 0 for a state without a clip.
  float normalizedTime() const;

  /// Advances the machine by `deltaTime` seconds now, as the frame does. Nothing happens while
  /// the animator is not active and enabled.
  void Advance(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  struct Parameter {
    const AnimatorParameter* declared;
    float f = 0;
    int i = 0;
    bool b = false;  // bool value, or trigger set
  };
  struct Binding {
    std::string_view path;  // a curve's own, kept while the controller is
    Ref<SceneObject> target;
  };
  // The controller's transitions with their names resolved to this animator's parameters and
  // the controller's states, so that a frame compares indices and pointers, not texts. States
  // are told apart by name, as the transitions name them: a state's name id is the index of
  // the first state of that name.
  struct CompiledTransition {
    const AnimatorTransition* source;
    const AnimatorState* target;  // the first state named `to`; nullptr when there is none
    int toName;                   // its name id; -1 when there is none
    std::vector<int> reads;       // per condition: the parameter it reads; -1 when none
    std::vector<int> consumes;    // the triggers that taking the transition clears
  };
  struct Machine {
    const AnimatorController* controller = nullptr;
    std::size_t states = 0, transitions = 0;
    std::vector<CompiledTransition> fromAny;            // in the controller's order
    std::vector<std::vector<CompiledTransition>> from;  // by the name id of the state left
    std::vector<std::pair<const AnimatorState*, int>> nameIds;
  };
  // The nodes a clip's curves write, by curve, once found (a binding's path is walked once).
  struct ClipTargets {
    const AnimationClip* clip;
    std::vector<Ref<SceneObject>> nodes;
  };

  Parameter* FindParameter(std::string_view name, AnimatorParameterType type, bool warn);
  const Parameter* FindParameter(std::string_view name, AnimatorParameterType type,
                                 bool warn) const;
  void WarnOnce(const std::string& key, const std::string& text) const;
  void ResetParameters();
  void Enter(const AnimatorState& state, double startTime);
  /// Advance, writing the clips' poses only when `pose` is set (AnimationSystem::SetPosing).
  void Step(float deltaTime, bool pose);
  bool TakeTransition();
  const Machine& CurrentMachine();
  int NameIdOf(const AnimatorState* state) const;
  bool ConditionsHold(const CompiledTransition& t) const;
  /// Plays the current state forward; false once the animator stopped (disabled, destroyed
  /// or sent elsewhere by an event) and nothing more of this advance should run.
  bool PlayForward(double seconds, bool pose);
  bool FireEvents(const AnimationClip& clip, double from, bool includeFrom, double to);
  void FireEvent(const AnimationClip& clip, const AnimationEvent& e);
  void ApplyPose(const AnimationClip& clip, float clipTime);
  Node* Resolve(const std::string& path);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Parameter> parameters_;
  const AnimatorState* state_ = nullptr;
  double stateTime_ = 0;
  double eventCursor_ = 0;        // events after this clip-local time have not fired yet
  bool cursorInclusive_ = true;   // an event exactly at the cursor has not fired either
  std::uint64_t generation_ = 0;  // grows on every state entry (events may re-enter)
  bool resetOnEnable_ = false;
  std::vector<Binding> bindings_;
  Machine machine_;       // rebuilt when the controller or the parameters change
  int stateNameId_ = -2;  // the current state's name id; -2 until asked
  // No transition could be taken at the last look, and neither the state nor a parameter has
  // changed since (what the conditions read), so none can be taken now: the look is skipped.
  // The controller's shape at that look, in case it grew.
  bool transitionsSettled_ = false;
  std::uint64_t settledShape_ = 0;
  std::vector<ClipTargets> clipTargets_;
  std::vector<Component*> eventReceivers_;  // FireEvent's, kept for its storage
  mutable std::set<std::string> warned_;
};

}  // namespace engine
