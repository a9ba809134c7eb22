#pragma once
// Reports whether objects with chosen tags are inside the object's trigger volume. It keeps
// one flag, not a count: the first counted object to leave clears it (OnIsNotActive), and the
// next physics step of one still inside sets it again (OnIsActive).
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace TessalySDKSlim {

/// One of the project's tag names. The game declares none; a project declares its own as
/// constants, e.g. `constexpr eTags Enemy{"Enemy"};`.
struct eTags {
  std::string_view name;
  constexpr bool operator==(const eTags&) const = default;
};

class TriggerCheckBase : public engine::Component {
 public:
  /// An object counts when its tag is the name of one of these.
  std::vector<eTags> TagsToCheck;
  bool IsActive = false;
  std::function<void()> OnIsActive = [] {};
  std::function<void()> OnIsNotActive = [] {};
  std::vector<engine::Ref<engine::SceneObject>> ObjectsInsideTrigger;

  /// Whether some value of TagsToCheck is named exactly i_Tag (false for an empty list).
  bool CheckTag(std::string_view i_Tag) const;
  /// The editor's reset: IsActive false, ObjectsInsideTrigger empty.
  void Reset();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Inside(engine::SceneObject& object);
};

}  // namespace TessalySDKSlim
