# Empty dependencies file for test_engine_ui.
# This may be replaced when dependencies are built.
