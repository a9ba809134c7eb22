/*
 * Builds and checks the state machine data that animators run. States, transitions and parameters
 * are appended to the controller's deques, and a transition's conditions are added afterwards
 * through a small builder that refers back to the controller by pointer and index. The builder
 * declares parameters it does not find, so a machine can be written without listing them first.
 * Adding accepts duplicate names, unknown targets and ill-fitting conditions without complaint.
 * Validate() looks for these once the machine is complete, and because lookups by name return the
 * first match, it reports later duplicates.
 */
#include "engine/anim/animator_controller.h"

#include <set>

namespace engine {

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger:
      return "trigger";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Float:
      return "float";
  }
  // Reached only by a value outside the enumerators; callers still get a printable string instead
  // of running off the end of the function.
  return "?";
}

// ---- transition builder ----

AnimatorTransition& AnimatorController::TransitionBuilder::transition() const {
  // Looked up by index on each call, so the builder itself stores no reference into the deque. The
  // controller must outlive the builder and stay at the same address.
  return controller_->transitions_[index_];
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Add(
    std::string parameter, AnimatorConditionMode mode, float threshold,
    AnimatorParameterType impliedType) {
  // An existing parameter keeps its declared type even if this condition implies another;
  // Validate() reports a mode that does not fit. The name is copied here because the next line
  // moves it into the condition.
  if (!controller_->FindParameter(parameter)) controller_->Declare(parameter, impliedType);
  transition().conditions.push_back({std::move(parameter), mode, threshold});
  return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Trigger(
    std::string parameter) {
  // Shares the If mode with bool conditions; only the type given to an undeclared parameter
  // differs. If() on a name already declared as a trigger therefore adds the same condition as
  // Trigger().
  return Add(std::move(parameter), AnimatorConditionMode::If, 0, AnimatorParameterType::Trigger);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::If(
    std::string boolParameter) {
  return Add(std::move(boolParameter), AnimatorConditionMode::If, 0, AnimatorParameterType::Bool);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::IfNot(
    std::string boolParameter) {
  return Add(std::move(boolParameter), AnimatorConditionMode::IfNot, 0,
             AnimatorParameterType::Bool);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Greater(
    std::string floatParameter, float threshold) {
  return Add(std::move(floatParameter), AnimatorConditionMode::Greater, threshold,
             AnimatorParameterType::Float);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Less(
    std::string floatParameter, float threshold) {
  return Add(std::move(floatParameter), AnimatorConditionMode::Less, threshold,
             AnimatorParameterType::Float);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Equals(
    std::string intParameter, int value) {
  // Conditions have a single float threshold, so the integer is converted: Equals("Ammo", 3)
  // stores 3.0f.
  return Add(std::move(intParameter), AnimatorConditionMode::Equals, static_cast<float>(value),
             AnimatorParameterType::Int);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::NotEqual(
    std::string intParameter, int value) {
  return Add(std::move(intParameter), AnimatorConditionMode::NotEqual, static_cast<float>(value),
             AnimatorParameterType::Int);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::ToSelf(bool allowed) {
  transition().canTransitionToSelf = allowed;
  return *this;
}

// ---- controller ----

AnimatorState& AnimatorController::AddState(std::string stateName,
                                            std::shared_ptr<const AnimationClip> clip) {
  // Positional initialisation: the order must match AnimatorState's fields, here name, clip, speed
  // and next. Speed starts at 1 and next empty, and the caller sets others through the returned
  // reference, which later additions leave valid.
  states_.push_back(AnimatorState{std::move(stateName), std::move(clip), 1.0f, {}});
  // One step per state or transition, so a controller with two states and one transition has shape
  // 3.
  ++shape_;
  return states_.back();
}

AnimatorController::TransitionBuilder AnimatorController::AddTransition(std::string from,
                                                                        std::string to) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions_.push_back(std::move(t));
  ++shape_;
  // The index of the transition just pushed: for the third one, size() is 3 and the index 2.
  return TransitionBuilder(*this, transitions_.size() - 1);
}

AnimatorController::TransitionBuilder AnimatorController::AddAnyStateTransition(std::string to) {
  AnimatorTransition t;
  // The from name stays empty; the flag tells Validate() not to look it up.
  t.fromAnyState = true;
  t.to = std::move(to);
  transitions_.push_back(std::move(t));
  ++shape_;
  return TransitionBuilder(*this, transitions_.size() - 1);
}

// Appends without looking for an existing name; with a repeated name, FindParameter() keeps
// returning the earlier entry. The returned reference lets the Add functions fill in the one
// default that belongs to the type.
AnimatorParameter& AnimatorController::Declare(std::string parameter, AnimatorParameterType type) {
  AnimatorParameter p;
  p.name = std::move(parameter);
  p.type = type;
  parameters_.push_back(std::move(p));
  return parameters_.back();
}

AnimatorController& AnimatorController::AddTrigger(std::string parameter) {
  Declare(std::move(parameter), AnimatorParameterType::Trigger);
  return *this;
}
AnimatorController& AnimatorController::AddBool(std::string parameter, bool defaultValue) {
  Declare(std::move(parameter), AnimatorParameterType::Bool).defaultBool = defaultValue;
  return *this;
}
AnimatorController& AnimatorController::AddInt(std::string parameter, int defaultValue) {
  Declare(std::move(parameter), AnimatorParameterType::Int).defaultInt = defaultValue;
  return *this;
}
AnimatorController& AnimatorController::AddFloat(std::string parameter, float defaultValue) {
  Declare(std::move(parameter), AnimatorParameterType::Float).defaultFloat = defaultValue;
  return *this;
}

const std::string& AnimatorController::defaultState() const {
  // Static because the function returns a reference, which must outlive the call when there are no
  // states.
  static const std::string kNone;
  // An explicit name wins even if no state has it; Validate() reports that case.
  if (!defaultState_.empty()) return defaultState_;
  return states_.empty() ? kNone : states_.front().name;
}

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
  for (auto& s : states_)
    if (s.name == stateName) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameter) const {
  for (auto& p : parameters_)
    if (p.name == parameter) return &p;
  return nullptr;
}

std::vector<std::string> AnimatorController::Validate() const {
  std::vector<std::string> problems;
  const std::string label = "Animator controller '" + name + "': ";
  std::set<std::string> seen;
  for (auto& s : states_) {
    // insert() returns false in second when the name is already present, so three states of one
    // name give two messages.
    if (!seen.insert(s.name).second)
      problems.push_back(label + "duplicate state '" + s.name + "'.");
    if (!s.next.empty() && !FindState(s.next))
      problems.push_back(label + "state '" + s.name + "' goes on to unknown state '" + s.next +
                         "'.");
  }
  // An empty name is no problem, since defaultState() then falls back to the first state.
  if (!defaultState_.empty() && !FindState(defaultState_))
    problems.push_back(label + "unknown default state '" + defaultState_ + "'.");
  // State and parameter names are checked separately. Without this, a state "Open" and a trigger
  // "Open" would count as duplicates.
  seen.clear();
  for (auto& p : parameters_)
    if (!seen.insert(p.name).second)
      problems.push_back(label + "duplicate parameter '" + p.name + "'.");
  for (auto& t : transitions_) {
    // The quotes are part of the text, so that "any state" appears without them and cannot be
    // mistaken for a state's name.
    std::string from = t.fromAnyState ? std::string("any state") : "'" + t.from + "'";
    if (!t.fromAnyState && !FindState(t.from))
      problems.push_back(label + "transition from unknown state '" + t.from + "'.");
    if (!FindState(t.to))
      problems.push_back(label + "transition from " + from + " to unknown state '" + t.to + "'.");
    for (auto& c : t.conditions) {
      const AnimatorParameter* p = FindParameter(c.parameter);
      if (!p) {
        problems.push_back(label + "condition on unknown parameter '" + c.parameter + "'.");
        // Without a declared parameter there is no type to compare, and p must not be dereferenced
        // below.
        continue;
      }
      // Stays false unless the mode suits the declared type. For example, AddBool("Ammo") followed
      // by Greater("Ammo", 0) keeps the bool type, so the Greater mode is reported as not fitting.
      bool fits = false;
      switch (p->type) {
        case AnimatorParameterType::Trigger:
          fits = c.mode == AnimatorConditionMode::If;
          break;
        case AnimatorParameterType::Bool:
          fits = c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
          break;
        case AnimatorParameterType::Float:
          fits = c.mode == AnimatorConditionMode::Greater || c.mode == AnimatorConditionMode::Less;
          break;
        case AnimatorParameterType::Int:
          fits = c.mode == AnimatorConditionMode::Greater ||
                 c.mode == AnimatorConditionMode::Less || c.mode == AnimatorConditionMode::Equals ||
                 c.mode == AnimatorConditionMode::NotEqual;
          break;
      }
      if (!fits)
        problems.push_back(label + "condition on " + AnimatorParameterTypeName(p->type) + " '" +
                           c.parameter + "' does not fit its type.");
    }
  }
  return problems;
}

}  // namespace engine
