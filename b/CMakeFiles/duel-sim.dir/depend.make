# Empty dependencies file for duel-sim.
# This may be replaced when dependencies are built.
