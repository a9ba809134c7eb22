/*
 * Keeps a table of layer names for each world and searches it by name or by number. Without a
 * current world, lookups find nothing and renaming does nothing.
 */
#include "sdk/util/layers.h"

#include <array>

#include "engine/core/world.h"

namespace TessalySDKSlim {

namespace {

struct LayerNames {
  std::array<std::string, Layers::k_LayerCount> names{"Default", "TransparentFX", "Ignore Raycast",
                                                      "",        "Water",         "UI"};
};

engine::WorldLocal<LayerNames> s_Names;

LayerNames* Names() {
  return engine::World::Current() ? &s_Names.get() : nullptr;
}

}  // namespace

int Layers::NameToLayer(std::string_view i_LayerName) {
  LayerNames* table = Names();
  // An empty name would otherwise match the first unnamed slot and return its number.
  if (!table || i_LayerName.empty()) return -1;
  // Renaming does not check for duplicates, so when two layers share a name the lowest number
  // wins.
  for (int i = 0; i < k_LayerCount; ++i)
    if (table->names[static_cast<std::size_t>(i)] == i_LayerName) return i;
  return -1;
}

std::string Layers::LayerToName(int i_LayerNumber) {
  LayerNames* table = Names();
  if (!table || i_LayerNumber < 0 || i_LayerNumber >= k_LayerCount) return {};
  return table->names[static_cast<std::size_t>(i_LayerNumber)];
}

void Layers::SetLayerName(int i_LayerNumber, std::string i_LayerName) {
  LayerNames* table = Names();
  if (!table || i_LayerNumber < 0 || i_LayerNumber >= k_LayerCount) return;
  table->names[static_cast<std::size_t>(i_LayerNumber)] = std::move(i_LayerName);
}

}  // namespace TessalySDKSlim
