/*
 * Keeps a record to at most one value: each setter clears all three kinds before raising its own
 * flag, so a reused record shows no stale value.
 */
#include "sdk/analytics/kv.h"

namespace TessalySDKSlim {

void kv::ClearValues() {
  IsString = false;
  valueString.clear();  // keeps its capacity, so reused records do not allocate
  IsLong = false;
  valueLong = 0;
  IsDouble = false;
  valueDouble = 0;
}

void kv::SetValueString(std::string_view i_String) {
  ClearValues();
  IsString = true;
  // The text must not be a view of this record's own valueString, already emptied above.
  valueString.assign(i_String);
}

void kv::SetValueLong(std::int64_t i_Long) {
  ClearValues();
  IsLong = true;
  valueLong = i_Long;
}

void kv::SetValueDouble(double i_Double) {
  ClearValues();
  IsDouble = true;
  valueDouble = i_Double;
}

}  // namespace TessalySDKSlim
