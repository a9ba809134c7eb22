# Empty dependencies file for tessaly_engine_gl.
# This may be replaced when dependencies are built.
