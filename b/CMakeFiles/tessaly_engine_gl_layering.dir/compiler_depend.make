# Empty custom commands generated dependencies file for tessaly_engine_gl_layering.
# This may be replaced when dependencies are built.
