# Empty compiler generated dependencies file for game_duel.
# This may be replaced when dependencies are built.
