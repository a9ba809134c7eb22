# Empty custom commands generated dependencies file for game_hud_layering.
# This may be replaced when dependencies are built.
