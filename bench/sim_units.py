#!/usr/bin/env python3
"""How well a simulator run's units keep N threads busy, from the units' own work.

Reads a part file (`duel-sim ... --out part.json`), takes each unit's frames as its work (a
frame is the simulator's unit of cost; a unit's start-up is a few dozen frames of it), hands
the units to N threads as duel-sim does (longest expected first: levels times seats, ties in
the plan's order; each thread takes the next unit when it is free) and prints the efficiency:
the work over N times the time the last thread ends. On a shared machine this is steadier than
the wall clock, which mostly measures the other programs.

    duel-sim --levels 3000 --seed 3 --threads 1 --out part.json
    bench/sim_units.py part.json 14
"""
import heapq
import json
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: sim_units.py PART.json THREADS")
    part = json.load(open(sys.argv[1]))
    threads = int(sys.argv[2])
    units = part["units"]
    # The plan's expected work orders the hand-out: levels times seats.
    def expected(u):
        seats = u["levels"][0][0] if u["levels"] else 0
        return len(u["levels"]) * seats

    order = sorted(units, key=lambda u: (-expected(u), u["unit"]))
    free = [(0, t) for t in range(threads)]
    heapq.heapify(free)
    end = 0
    for u in order:
        at, t = heapq.heappop(free)
        done = at + u["frames"]
        end = max(end, done)
        heapq.heappush(free, (done, t))
    work = sum(u["frames"] for u in units)
    print(f"{len(units)} units, {work} frames: {threads} threads end after {end} frames of "
          f"the busiest, efficiency {work / (threads * end):.3f}")


if __name__ == "__main__":
    main()
