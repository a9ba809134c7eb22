# Empty compiler generated dependencies file for game_hud.
# This may be replaced when dependencies are built.
