# Empty compiler generated dependencies file for game_scenes.
# This may be replaced when dependencies are built.
