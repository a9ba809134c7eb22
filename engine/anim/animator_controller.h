#pragma once
// The state machine an Animator runs: named states, each playing one clip, transitions taken
// when their conditions on named parameters hold (triggers, bools, ints, floats), optionally
// from any state, and an automatic next state when a non-looping clip ends. Built in code once
// and shared, read-only, by every animator that uses it.
//
//   auto gun = std::make_shared<AnimatorController>("Gun");
//   gun->AddState("Idle", idleClip);
//   gun->AddState("Closing", closeClip).next = "Idle";
//   gun->AddTransition("Idle", "Closing").Trigger("Close");
//   gun->AddAnyStateTransition("Open").Trigger("Open");
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };
/// The name the type has in messages ("trigger", "bool", "int", "float").
const char* AnimatorParameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode {
  If,        // trigger set, or bool true
  IfNot,     // bool false
  Greater,   // int or float above the threshold
  Less,      // int or float below the threshold
  Equals,    // int equal to the threshold
  NotEqual,  // int different from the threshold
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: a state that holds no pose and never ends
  float speed = 1;                            // multiplies the animator's speed
  std::string next;  // entered when a non-looping clip ends; empty: the state holds its last pose
};

struct AnimatorTransition {
  std::string from;  // ignored for a transition from any state
  bool fromAnyState = false;
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold; none: taken at once
  bool canTransitionToSelf = false;           // any-state only: may restart the current state
};

class AnimatorController {
 public:
  /// Adds conditions to a transition just added; undeclared parameters are declared with the
  /// type the condition implies.
  class TransitionBuilder {
   public:
    TransitionBuilder(AnimatorController& controller, std::size_t index)
        : controller_(&controller), index_(index) {}
    /// Taken when the trigger is set; taking the transition consumes it.
    TransitionBuilder& Trigger(std::string parameter);
    TransitionBuilder& If(std::string boolParameter);
    TransitionBuilder& IfNot(std::string boolParameter);
    TransitionBuilder& Greater(std::string floatParameter, float threshold);
    TransitionBuilder& Less(std::string floatParameter, float threshold);
    TransitionBuilder& Equals(std::string intParameter, int value);
    TransitionBuilder& NotEqual(std::string intParameter, int value);
    /// Lets an any-state transition restart the state it leads to.
    TransitionBuilder& ToSelf(bool allowed = true);
    AnimatorTransition& transition() const;

   private:
    TransitionBuilder& Add(std::string parameter, AnimatorConditionMode mode, float threshold,
                           AnimatorParameterType impliedType);
    AnimatorController* controller_;
    std::size_t index_;
  };

  explicit AnimatorController(std::string controllerName = {}) : name(std::move(controllerName)) {}

  std::string name;

  /// Adds a state; the first state added is the default unless SetDefaultState says otherwise.
  AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip = {});
  TransitionBuilder AddTransition(std::string from, std::string to);
  TransitionBuilder AddAnyStateTransition(std::string to);

  AnimatorController& AddTrigger(std::string parameter);
  AnimatorController& AddBool(std::string parameter, bool defaultValue = false);
  AnimatorController& AddInt(std::string parameter, int defaultValue = 0);
  AnimatorController& AddFloat(std::string parameter, float defaultValue = 0);

  void SetDefaultState(std::string stateName) { defaultState_ = std::move(stateName); }
  /// The state an animator enters when it starts or is rebound; empty when there are none.
  const std::string& defaultState() const;

  /// The state of this name, or nullptr.
  const AnimatorState* FindState(std::string_view stateName) const;
  const AnimatorParameter* FindParameter(std::string_view parameter) const;

  const std::deque<AnimatorState>& states() const { return states_; }
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
  const std::deque<AnimatorParameter>& parameters() const { return parameters_; }
  /// Grows with every state or transition added: an animator that resolved the machine can
  /// tell in one comparison that it grew (counting a deque is a few dozen instructions).
  std::uint64_t shape() const { return shape_; }

  /// Problems that would make the machine misbehave (unknown states, duplicate names,
  /// conditions that do not fit their parameter's type), one readable line each.
  std::vector<std::string> Validate() const;

 private:
  AnimatorParameter& Declare(std::string parameter, AnimatorParameterType type);

  std::deque<AnimatorState> states_;  // deques: references handed out stay valid
  std::deque<AnimatorTransition> transitions_;
  std::deque<AnimatorParameter> parameters_;
  std::string defaultState_;
  std::uint64_t shape_ = 0;
};

}  // namespace engine
