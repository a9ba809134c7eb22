# Empty compiler generated dependencies file for tessaly_engine_glfw.
# This may be replaced when dependencies are built.
