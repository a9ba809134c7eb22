# Empty compiler generated dependencies file for test_engine_gl.
# This may be replaced when dependencies are built.
