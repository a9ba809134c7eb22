# Empty dependencies file for game_automation.
# This may be replaced when dependencies are built.
