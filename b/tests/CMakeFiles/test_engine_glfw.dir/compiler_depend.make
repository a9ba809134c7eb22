# Empty compiler generated dependencies file for test_engine_glfw.
# This may be replaced when dependencies are built.
