# Empty compiler generated dependencies file for test_engine_tween.
# This may be replaced when dependencies are built.
