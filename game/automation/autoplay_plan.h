#pragma once
// What the autoplay bot is asked to do, parsed from the `--autoplay` text: comma-separated
// key=value pairs, for example "levels=3,table=3,bet=150,shoot=perfect,claim=yes".
//
//   levels=N   finish N levels (won or lost), then quit
//   wins=N     play until N levels are won, then quit
//   table=T    table size 2, 3 or 4 (counting the human), chosen on the bet screen
//   bet=B      raise the bet with the plus control until it reaches B or cannot rise
//   shoot=S    random (a random moment of the duel), perfect (when a loaded spot is under the
//              pointer, if one comes), late (near the end of the timer) or never
//   claim=C    yes or no: claim the winnings on the won screen
#include <string>
#include <string_view>

namespace content {

struct AutoplayPlan {
  enum class Shoot { Random, Perfect, Late, Never };

  int levels = 0;  // 0: no limit on finished levels
  int wins = 0;    // 0: no limit on won levels
  int table = 0;   // 0: keep the scene's table size
  int bet = 0;     // 0: keep the minimum bet
  Shoot shoot = Shoot::Random;
  bool claim = true;

  /// Whether a level count ends the session.
  bool HasTarget() const { return levels > 0 || wins > 0; }
};

/// Parses `text` into `play` (keys not given keep their defaults). False, with `error` saying
/// which pair is wrong, for an unknown key, a missing "=", or a value out of range; `play` is
/// then left as it was.
bool ParseAutoplayPlan(std::string_view text, AutoplayPlan& play, std::string& error);

/// The plan's text form, every key present ("levels=3,wins=0,table=3,...").
std::string ToString(const AutoplayPlan& play);

const char* ShootName(AutoplayPlan::Shoot shoot);

}  // namespace content
