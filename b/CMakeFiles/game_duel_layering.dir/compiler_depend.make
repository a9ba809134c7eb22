# Empty custom commands generated dependencies file for game_duel_layering.
# This may be replaced when dependencies are built.
