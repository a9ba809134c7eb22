# Empty custom commands generated dependencies file for game_scenes_layering.
# This may be replaced when dependencies are built.
