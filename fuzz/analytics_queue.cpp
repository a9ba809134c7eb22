// The upload queue's file (analytics/queue.sqlite in the data folder) as a bad disk, another
// program or a hostile user may leave it, as an SQLite database: summed up as `duel queue`
// does, then opened (a damaged file is moved aside for a fresh queue), filled, read and
// emptied as the uploads do.
#include <fstream>

#include "sdk/services/analytics_queue.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::services;
  const std::filesystem::path folder = fuzz::ScratchFolder() / "queue" / "analytics";
  std::filesystem::remove_all(folder.parent_path());
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "queue.sqlite";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::string error;
  {
    AnalyticsQueue reader;
    if (reader.Open(file, error, /*readOnly=*/true)) reader.Summaries({"gameanalytics"});
  }
  AnalyticsQueue queue;
  if (!queue.Open(file, error)) return 0;
  std::vector<QueuedEvent> events = {{0, "a", 1, "{\"n\":1}"}, {0, "b", 2, "{\"n\":2}"}};
  queue.Push("gameanalytics", events, 3, 1 << 20, error);
  bool more = false;
  const auto batch = queue.Peek("gameanalytics", 10, 1 << 20, &more);
  if (!batch.empty()) queue.RemoveThrough("gameanalytics", batch.back().seq, error);
  queue.Summaries({"gameanalytics", "google_analytics"});
  return 0;
}
