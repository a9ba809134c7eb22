#pragma once
// Keeps one copy of a scene object across scene loads: the first guard with a given key (the
// object's name and its index among its siblings) keeps its object alive across loads, and a
// copy that a reloaded scene brings again is destroyed as it is created.
#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace TessalySDKSlim {

class PersistentObjectGuard : public engine::Component {
 public:
  /// The keys of the guarded objects of this world; emptied when the application quits.
  static std::set<std::string>& PersistentObjectKeys() { return *s_Keys; }

  /// Destroys this object when its key is already guarded, else guards and keeps it.
  void OnCreate() override;
  void OnApplicationQuit() override;

  /// "{name}_{sibling index}".
  const std::string& Key() const { return m_Key; }

 private:
  int SiblingIndex() const;

  std::string m_Key;
  static inline engine::WorldLocal<std::set<std::string>> s_Keys;
};

}  // namespace TessalySDKSlim
