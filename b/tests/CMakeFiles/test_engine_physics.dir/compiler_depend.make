# Empty compiler generated dependencies file for test_engine_physics.
# This may be replaced when dependencies are built.
