#include "sdk/base/managers.h"

#include "sdk/base/game_settings.h"

namespace TessalySDKSlim {

namespace {
// Written only while the program loads (static initialisation), read-only afterwards, so the
// worlds of several threads share them without locks.
std::vector<ManagersBase::SlotFiller>& SlotFillers() {
  static std::vector<ManagersBase::SlotFiller> fillers;
  return fillers;
}
ManagersBase::LevelSimulation& Simulation() {
  static ManagersBase::LevelSimulation steps;
  return steps;
}
}  // namespace

bool ManagersBase::AddSlotFiller(SlotFiller fill) {
  SlotFillers().push_back(fill);
  return true;
}

bool ManagersBase::SetLevelSimulation(LevelSimulation steps) {
  Simulation() = steps;
  return true;
}

void ManagersBase::OnAwakeEvent() {
  Singleton<Managers>::OnAwakeEvent();
  // Without the settings asset (its error line is already out) the output stays as it is, so
  // that the missing asset can be seen.
  if (GameSettings* settings = GameSettings::Instance())
    world().log().SetEnabled(settings->General.IsDebugEnabled);
}

void ManagersBase::Reset() {
  // Each filler touches only its own reference, so their order does not matter.
  for (SlotFiller fill : SlotFillers()) fill(*this);
}

void ManagersBase::ReloadScene() {
  world().LoadScene(world().activeSceneName());
}

void ManagersBase::SimulateLevelFailed() {
  if (Simulation().failed) Simulation().failed(*this);
}

void ManagersBase::SimulateLevelCompleted() {
  if (Simulation().completed) Simulation().completed(*this);
}

}  // namespace TessalySDKSlim
