#!/bin/bash
# Do two builds play the same games? Runs the same simulator and game configurations with the
# `duel-sim` (and the `duel` beside it) of each build folder and compares everything they
# report except the speed: the simulator's reports, CSVs and stderr, and the traces of
# `duel --headless --autoplay`. For changes meant to be exact (the figures must not move by a
# digit for a fixed seed).
#
#   bench/sim_same_games.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR
#
# e.g. a worktree of the commit before the change, built: bench/sim_same_games.sh
# ../before/build/release build/release. Exit 0 when every output is the same, 1 otherwise.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BEFORE_BUILD_DIR AFTER_BUILD_DIR" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo '{"GameConfig": {"GamePlay": {"InputMechanics": "Random"}}}' >"$work/chance.json"

# Writes the outputs of one build into $work/$2, with the speed and the folder names cut out.
play() {
  local build=$1 out=$work/$2
  mkdir -p "$out"
  sim() {
    local name=$1
    shift
    (cd "$work" && "$build/duel-sim" "$@" --csv "$out/$name.csv" >"$out/$name.txt" \
      2>"$out/$name.err" || echo "exit $?" >>"$out/$name.txt")
    sed -i 's/^speed: .*;/speed:/' "$out/$name.txt"
    # The CSV's last two columns are the speed.
    sed -i -E 's/,[^,]*,[^,]*$//' "$out/$name.csv"
  }
  sim seed3 --levels 240 --threads 3 --seed 3 &
  sim seed7 --levels 240 --threads 3 --seed 7 &
  sim chance9 --levels 240 --threads 3 --seed 9 --config chance.json &
  sim perfect5 --levels 80 --threads 2 --autoplay table=4,shoot=perfect --seed 5 &
  sim never11 --levels 80 --threads 2 --autoplay table=2,shoot=never --seed 11 \
    --config chance.json &
  sim late13 --levels 60 --threads 2 --autoplay shoot=late,bet=300 --seed 13 &
  duel() {
    local name=$1
    shift
    (cd "$work" && "$build/duel" --headless --data-dir "$out/data-$name" --trace "$out/$name.jsonl" \
      "$@" >"$out/$name.txt" 2>&1 || echo "exit $?" >>"$out/$name.txt")
    sed -i "s#$out/##g" "$out/$name.txt"
    rm -rf "$out/data-$name"
  }
  duel trace1 --seed 1 --autoplay levels=3 &
  duel trace2 --seed 2 --autoplay levels=3 &
  duel trace9 --seed 9 --autoplay levels=4,table=4 &
  wait
}

play "$(realpath "$1")" before
play "$(realpath "$2")" after
if diff -r "$work/before" "$work/after"; then
  echo "same games: every report, CSV, stderr and trace is identical"
else
  echo "the builds played different games (differences above)"
  exit 1
fi
