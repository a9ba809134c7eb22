#pragma once
// HTTP dates and the Retry-After header. A recipient must read all three date forms HTTP has
// used: the IMF-fixdate ("Sun, 06 Nov 1994 08:49:37 GMT"), the obsolete RFC 850 form
// ("Sunday, 06-Nov-94 08:49:37 GMT") and the C asctime() form ("Sun Nov  6 08:49:37 1994").
// All three are UTC. The day name is checked for spelling only: a server's wrong weekday does
// not make an otherwise readable date unreadable.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// The Unix time (seconds) of an HTTP date in any of the three forms, or nullopt when it is
/// none of them or names an impossible time (30 February, 25:00). A two-digit RFC 850 year is
/// the latest year with those digits that is not more than 50 years after `nowUnixSeconds`.
std::optional<std::int64_t> ParseHttpDate(std::string_view text, std::int64_t nowUnixSeconds);

/// The wait a Retry-After value asks for, in seconds from `nowUnixSeconds`: delta-seconds as
/// they stand, a date as the time left until it (0 when it has passed); nullopt when the value
/// is empty or unreadable.
std::optional<double> RetryAfterSeconds(std::string_view value, std::int64_t nowUnixSeconds);

}  // namespace engine
