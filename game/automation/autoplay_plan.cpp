/*
 * Turns a comma-separated list of key=value settings into the plan the autoplay bot follows, and a
 * plan back into such a list. Parsing takes one pair at a time and stops at the first bad one with
 * a message for the caller. Both directions use the same words for the shooting rule and the claim
 * choice.
 */
#include "game/automation/autoplay_plan.h"

#include <charconv>

namespace content {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The whole text must be one number within min and max: "12x", "+5", an empty text or a number too
// big for int is refused, and out then keeps its value.
bool ParseInt(std::string_view s, int min, int max, int& out) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return false;
  out = v;
  return true;
}

}  // namespace

const char* ShootName(AutoplayPlan::Shoot shoot) {
  switch (shoot) {
    case AutoplayPlan::Shoot::Random:
      return "random";
    case AutoplayPlan::Shoot::Perfect:
      return "perfect";
    case AutoplayPlan::Shoot::Late:
      return "late";
    case AutoplayPlan::Shoot::Never:
      return "never";
  }
  return "random";
}

bool ParseAutoplayPlan(std::string_view text, AutoplayPlan& play, std::string& error) {
  // Work on a copy, so a text that fails halfway leaves the caller's plan as it was; keys not
  // named keep the caller's values, and a repeated key takes its last value.
  AutoplayPlan out = play;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view pair = Trim(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    // Stray commas are harmless: "levels=3,,bet=50," reads as two pairs.
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    if (eq == std::string_view::npos) {
      error = "autoplay: '" + std::string(pair) + "' is not key=value";
      return false;
    }
    const std::string_view key = Trim(pair.substr(0, eq));
    // Only the first '=' splits the pair, so "bet=5=6" has the value "5=6", which ParseInt
    // refuses.
    const std::string_view value = Trim(pair.substr(eq + 1));
    bool ok = true;
    if (key == "levels") {
      ok = ParseInt(value, 1, 1000000, out.levels);
    } else if (key == "wins") {
      ok = ParseInt(value, 1, 1000000, out.wins);
    } else if (key == "table") {
      // The size counts the player too: the bot taps until the opponents text shows table - 1, so
      // 4 means three opponents.
      ok = ParseInt(value, 2, 4, out.table);
    } else if (key == "bet") {
      ok = ParseInt(value, 1, 2147483647, out.bet);
    } else if (key == "shoot") {
      if (value == "random")
        out.shoot = AutoplayPlan::Shoot::Random;
      else if (value == "perfect")
        out.shoot = AutoplayPlan::Shoot::Perfect;
      else if (value == "late")
        out.shoot = AutoplayPlan::Shoot::Late;
      else if (value == "never")
        out.shoot = AutoplayPlan::Shoot::Never;
      else
        ok = false;
    } else if (key == "claim") {
      if (value == "yes")
        out.claim = true;
      else if (value == "no")
        out.claim = false;
      else
        ok = false;
    } else {
      error = "autoplay: unknown key '" + std::string(key) +
              "' (known: levels, wins, table, bet, shoot, claim)";
      return false;
    }
    if (!ok) {
      error = "autoplay: bad value '" + std::string(value) + "' for '" + std::string(key) + "'";
      return false;
    }
  }
  play = out;
  return true;
}

std::string ToString(const AutoplayPlan& play) {
  return "levels=" + std::to_string(play.levels) + ",wins=" + std::to_string(play.wins) +
         ",table=" + std::to_string(play.table) + ",bet=" + std::to_string(play.bet) +
         ",shoot=" + ShootName(play.shoot) + ",claim=" + (play.claim ? "yes" : "no");
}

}  // namespace content
