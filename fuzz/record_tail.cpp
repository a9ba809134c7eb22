// A record file (the analytics services' JSON lines) as a killed process may have left it:
// opening it for appending keeps every whole line and cuts off the torn rest.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/safe_file.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = fuzz::ScratchFolder() / "record.jsonl";
  const std::string_view before = fuzz::Text(data, size);
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(before.data(), static_cast<std::streamsize>(size));
  std::string error;
  std::FILE* out = engine::OpenRecordFileForAppend(file, error);
  fuzz::Check(out != nullptr);
  std::fputs("{}\n", out);
  std::fclose(out);
  std::ifstream in(file, std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(in)), {});
  const std::size_t keep =
      before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  fuzz::Check(after == std::string(before.substr(0, keep)) + "{}\n");
  return 0;
}
