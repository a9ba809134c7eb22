// Date-time texts of the player state store ("DateInstalled", the ad time stamps), which a
// store edited by hand or written by an older build may hold in any form.
#include "fuzz_target.h"
#include "sdk/storage/date_time.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using TessalySDKSlim::DateTime;
  const auto parsed = DateTime::Parse(fuzz::Text(data, size));
  if (!parsed) return 0;
  // What parses, prints in the store's form, and that form reads back to the same second.
  const auto again = DateTime::Parse(parsed->ToString());
  fuzz::Check(again.has_value());
  fuzz::Check(again->Ticks == parsed->Ticks - parsed->Ticks % DateTime::k_TicksPerSecond);
  return 0;
}
