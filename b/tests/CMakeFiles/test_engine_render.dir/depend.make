# Empty dependencies file for test_engine_render.
# This may be replaced when dependencies are built.
