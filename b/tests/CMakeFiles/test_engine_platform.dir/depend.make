# Empty dependencies file for test_engine_platform.
# This may be replaced when dependencies are built.
