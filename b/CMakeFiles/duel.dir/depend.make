# Empty dependencies file for duel.
# This may be replaced when dependencies are built.
