# Empty compiler generated dependencies file for test_game_hud.
# This may be replaced when dependencies are built.
