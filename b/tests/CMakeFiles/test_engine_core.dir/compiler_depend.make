# Empty compiler generated dependencies file for test_engine_core.
# This may be replaced when dependencies are built.
