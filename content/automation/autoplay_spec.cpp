/*
 * Reads and writes the text form of an autoplay spec. The parser walks the pairs from left to
 * right and stops at the first faulty one with a message that quotes it. The words ShootName
 * returns, which ToString prints, are the same ones the parser compares against, so a new shooting
 * rule has to be added in both places.
 */
#include "content/automation/autoplay_spec.h"

#include <charconv>

namespace content {

namespace {

// The result is a view into the caller's text, so nothing is copied. Only spaces and tabs are cut;
// a newline stays and makes the key or value fail its check.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool ParseInt(std::string_view s, int min, int max, int& out) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return false;
  out = v;
  return true;
}

}  // namespace

const char* ShootName(AutoplaySpec::Shoot shoot) {
  switch (shoot) {
    case AutoplaySpec::Shoot::Random:
      return "random";
    case AutoplaySpec::Shoot::Perfect:
      return "perfect";
    case AutoplaySpec::Shoot::Late:
      return "late";
    case AutoplaySpec::Shoot::Never:
      return "never";
  }
  // Reached only by a value outside the four enumerators, such as one made by a cast.
  return "random";
}

bool ParseAutoplaySpec(std::string_view text, AutoplaySpec& spec, std::string& error) {
  AutoplaySpec out = spec;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view pair = Trim(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (pair.empty()) continue;
    // The first equals sign splits the pair: "bet=5=6" gives the value "5=6", which ParseInt
    // refuses.
    const std::size_t eq = pair.find('=');
    if (eq == std::string_view::npos) {
      error = "autoplay: '" + std::string(pair) + "' is not key=value";
      return false;
    }
    const std::string_view key = Trim(pair.substr(0, eq));
    const std::string_view value = Trim(pair.substr(eq + 1));
    bool ok = true;
    // A repeated key overwrites the earlier value: "levels=3,levels=5" ends with 5.
    if (key == "levels") {
      ok = ParseInt(value, 1, 1000000, out.levels);
    } else if (key == "wins") {
      ok = ParseInt(value, 1, 1000000, out.wins);
    } else if (key == "table") {
      ok = ParseInt(value, 2, 4, out.table);
    } else if (key == "bet") {
      ok = ParseInt(value, 1, 2147483647, out.bet);
    } else if (key == "shoot") {
      if (value == "random")
        out.shoot = AutoplaySpec::Shoot::Random;
      else if (value == "perfect")
        out.shoot = AutoplaySpec::Shoot::Perfect;
      else if (value == "late")
        out.shoot = AutoplaySpec::Shoot::Late;
      else if (value == "never")
        out.shoot = AutoplaySpec::Shoot::Never;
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
  // Every failure returns before this line, so a good first pair followed by a bad one changes
  // nothing for the caller.
  spec = out;
  return true;
}

std::string ToString(const AutoplaySpec& spec) {
  return "levels=" + std::to_string(spec.levels) + ",wins=" + std::to_string(spec.wins) +
         ",table=" + std::to_string(spec.table) + ",bet=" + std::to_string(spec.bet) +
         ",shoot=" + ShootName(spec.shoot) + ",claim=" + (spec.claim ? "yes" : "no");
}

}  // namespace content
