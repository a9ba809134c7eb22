# Empty custom commands generated dependencies file for game_automation_layering.
# This may be replaced when dependencies are built.
