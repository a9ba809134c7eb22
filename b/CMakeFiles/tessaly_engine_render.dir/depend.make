# Empty dependencies file for tessaly_engine_render.
# This may be replaced when dependencies are built.
