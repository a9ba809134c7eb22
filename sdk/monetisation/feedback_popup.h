#pragma once
// The feedback popup's opening policy and its (empty) managers. A policy answers whether a
// feedback popup should open now; the basic one opens once on each listed level, remembering
// across launches the last level it opened on ("FeedbackPopupOpenBasicLogic_LastLevelShown").
// Nothing in the game consults it yet; games call ShouldOpen where they want the popup.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"

namespace TessalySDKSlim {

/// A data asset that decides whether a feedback popup opens.
class FeedbackPopupOpenLogicBase {
 public:
  virtual ~FeedbackPopupOpenLogicBase() = default;
  /// Whether the popup should open now.
  virtual bool ShouldOpen() = 0;
};

class FeedbackPopupOpenBasicLogic : public FeedbackPopupOpenLogicBase {
 public:
  static constexpr const char* k_AssetType = "FeedbackPopupOpenBasicLogic";
  static constexpr const char* k_LastLevelShownKey = "FeedbackPopupOpenBasicLogic_LastLevelShown";

  /// Store levels (0-based) on which the popup opens.
  std::vector<int> OpenOnLevels;

  /// The stored last level the popup opened on; 0 while never stored.
  int m_LastLevelShown() const;
  void SetLastLevelShown(int i_Level);

  /// True once per listed current level (the store's CurrentLevel): false when the level is not
  /// listed or is the stored last level; otherwise stores it and returns true.
  bool ShouldOpen() override;
};

/// Reads the asset's fields present in `j` (wrong kinds keep their value, with an error line).
void from_json(const nlohmann::json& j, FeedbackPopupOpenBasicLogic& v);

class FeedbackManagerBase : public engine::Component {};
class FeedbackManager : public FeedbackManagerBase {};

}  // namespace TessalySDKSlim
