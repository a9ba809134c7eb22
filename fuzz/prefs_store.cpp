// The preference store's file (prefs.sqlite in the data folder) as a bad disk, another program
// or a hostile user may leave it, as an SQLite database: read as `duel prefs` reads it (which
// must change nothing in the folder), then opened, read and written as the game does.
#include <fstream>
#include <map>

#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "fuzz_target.h"

namespace {

std::map<std::string, std::uintmax_t> Listing(const std::filesystem::path& folder) {
  std::map<std::string, std::uintmax_t> out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    out[e.path().filename().string()] = e.is_regular_file() ? e.file_size() : 0;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using engine::PreferenceStore;
  const std::filesystem::path folder = fuzz::ScratchFolder() / "prefs";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "prefs.sqlite";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const auto before = Listing(folder);
  {
    PreferenceStore reader(file, nullptr, PreferenceStore::Mode::ReadOnly);
    for (const auto& e : reader.All()) fuzz::Check(reader.HasKey(e.key));
  }
  fuzz::Check(Listing(folder) == before);
  engine::Logger log;
  PreferenceStore store(file, &log);
  const auto all = store.All();
  if (!all.empty()) store.DeleteKey(all.front().key);
  store.SetInt("PlayerMoney", store.GetInt("PlayerMoney", 1000) - 100);
  store.SetString("DateInstalled", "2027-01-02 10:00:00");
  fuzz::Check(store.GetString("DateInstalled") == "2027-01-02 10:00:00");
  return 0;
}
