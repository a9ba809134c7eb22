#pragma once
// Names of the object layers (SceneObject::layer is a number 0..31). The engine itself knows
// only numbers; the project names them here, per world. The built-in names are those every
// project starts with: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5.
#include <string>
#include <string_view>

namespace TessalySDKSlim {

class Layers {
 public:
  static constexpr int k_LayerCount = 32;

  /// The number of the named layer in the current world, or -1 when no layer has that name.
  static int NameToLayer(std::string_view i_LayerName);
  /// The layer's name, or "" for an unnamed or out-of-range number.
  static std::string LayerToName(int i_LayerNumber);
  /// Names (or, with "", un-names) a layer of the current world; out-of-range numbers are
  /// ignored.
  static void SetLayerName(int i_LayerNumber, std::string i_LayerName);
};

}  // namespace TessalySDKSlim
