# Empty compiler generated dependencies file for tessaly_engine_physics.
# This may be replaced when dependencies are built.
