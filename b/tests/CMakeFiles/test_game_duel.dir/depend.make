# Empty dependencies file for test_game_duel.
# This may be replaced when dependencies are built.
