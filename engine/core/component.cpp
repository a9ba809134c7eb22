/*
 * Connects a component to its object and world: most calls are forwarded through owner_, which
 * must be set before they are used. Routines and delayed calls are handed to the world with this
 * component as their owner. Operations called by name are looked up in a table that each component
 * builds on first use.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

Node& Component::node() const { return owner_->node(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::name() const { return owner_->name; }

void Component::SetEnabled(bool on) { world().SetComponentEnabled(*this, on); }

bool Component::IsActiveAndEnabled() const {
  // IsAlive comes first, so a destroyed component answers false without reaching for its owner.
  return IsAlive() && enabled_ && owner_->activeInHierarchy();
}

std::string Component::TypeName() const {
  const char* raw = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  std::string out = (status == 0 && demangled) ? demangled : raw;
  // The demangler allocates its result with malloc, hence free; on failure the pointer is null and
  // free does nothing.
  std::free(demangled);
  return out;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return world().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) { world().StopRoutine(handle); }
void Component::StopAllRoutines() { world().StopRoutinesOf(*this); }

void Component::Invoke(std::string_view name, float delay) {
  world().ScheduleInvoke(*this, name, delay, 0.0f);
}
void Component::InvokeRepeating(std::string_view name, float delay, float rate) {
  // A zero or negative rate becomes 0, the value Invoke passes, so the call is scheduled just as
  // Invoke would.
  world().ScheduleInvoke(*this, name, delay, rate > 0 ? rate : 0.0f);
}
void Component::CancelInvoke() { world().CancelInvokes(*this, {}, true); }
void Component::CancelInvoke(std::string_view name) { world().CancelInvokes(*this, name, false); }
bool Component::IsInvoking() const { return world().IsInvoking(*this, {}, true); }
bool Component::IsInvoking(std::string_view name) const {
  return world().IsInvoking(*this, name, false);
}

const Component::Callables& Component::callables() {
  // Built lazily because DeclareCallables is virtual: called from the base constructor, it would
  // not reach the derived class's override. It runs once per component.
  if (!callables_) {
    callables_ = std::make_unique<Callables>();
    DeclareCallables(*callables_);
  }
  return *callables_;
}

bool Component::HasCallable(std::string_view name) { return callables().Find(name) != nullptr; }

bool Component::CallByName(std::string_view name) {
  const auto* fn = callables().Find(name);
  if (!fn) {
    world().log().Warning("Trying to call method: " + TypeName() + "." + std::string(name) +
                          " couldn't be called.");
    return false;
  }
  (*fn)();
  return true;
}

}  // namespace engine
