#include "prefs_command.h"
#include "app/duel_product.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/platform/app_info.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/instance_lock.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"

namespace duel_app {

namespace {

int ClearStore(const std::filesystem::path& dataDir, const std::filesystem::path& file) {
  // Clearing under a running game would lose its next writes' neighbours mid-session.
  engine::InstanceLock folderLock(dataDir);
  if (folderLock.result() == engine::InstanceLock::Result::HeldElsewhere) {
    std::fprintf(stderr, "duel: the data folder '%s' is in use by another duel\n",
                 dataDir.string().c_str());
    return 2;
  }
  // Declared before the store, which is given its address, so that the log is destroyed after it.
  engine::Logger log;
  log.SetEchoToStderr(true);
  engine::PreferenceStore store(file, &log);
  // A damaged store may still be cleared. The other states end with 1 and no message from here,
  // which is why the log echoes to stderr.
  if (store.status() != engine::PreferenceStore::Status::Ok &&
      store.status() != engine::PreferenceStore::Status::Corrupt)
    return 1;
  store.DeleteAll();
  return 0;
}

}  // namespace

int RunPrefsCommand(const std::filesystem::path& dataDir, bool clear) {
  const std::filesystem::path folder =
      dataDir.empty() ? engine::AppInfo::DefaultPersistentDataPath(duel_app::kProductName)
                      : dataDir;
  const std::filesystem::path file = folder / "prefs.sqlite";
  if (engine::EntryAt(file) == engine::EntryKind::Missing) {
    // An empty object here would read as "a player with nothing stored", which hides a
    // mistyped folder; there is nothing to clear, though, so clearing succeeds.
    if (clear) return 0;
    std::fprintf(stderr, "duel: there is no preference store (%s) in '%s'\n",
                 file.filename().string().c_str(), folder.string().c_str());
    return 2;
  }
  if (clear) return ClearStore(folder, file);
  // Only reads: whatever it finds, the folder stays exactly as it was.
  engine::PreferenceStore store(file, nullptr, engine::PreferenceStore::Mode::ReadOnly);
  switch (store.status()) {
    case engine::PreferenceStore::Status::Ok:
    case engine::PreferenceStore::Status::Missing:
      break;
    case engine::PreferenceStore::Status::Busy:
      std::fprintf(stderr, "duel: the preference store '%s' is locked by another process (%s)\n",
                   file.string().c_str(), store.error().c_str());
      return 1;
    case engine::PreferenceStore::Status::Corrupt:
      // Exit 2 as for a missing store: what is there holds no values to show.
      std::fprintf(stderr,
                   "duel: the preference store '%s' is damaged (%s); the game moves it aside "
                   "and starts a fresh store\n",
                   file.string().c_str(), store.error().c_str());
      return 2;
    case engine::PreferenceStore::Status::Failed:
      std::fprintf(stderr, "duel: cannot read the preference store '%s' (%s)\n",
                   file.string().c_str(), store.error().c_str());
      return 1;
  }
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& e : store.All()) {
    switch (e.type) {
      case engine::PreferenceStore::Type::Int:
        out[e.key] = e.intValue;
        break;
      case engine::PreferenceStore::Type::Float:
        out[e.key] = e.floatValue;
        break;
      case engine::PreferenceStore::Type::String:
        out[e.key] = e.stringValue;
        break;
    }
  }
  // A stored text that is not UTF-8 (written by another program) is shown with U+FFFD in
  // place of its bad bytes rather than refusing the whole listing.
  std::printf("%s\n",
              out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
  return 0;
}

}  // namespace duel_app
