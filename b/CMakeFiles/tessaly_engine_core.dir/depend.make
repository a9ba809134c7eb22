# Empty dependencies file for tessaly_engine_core.
# This may be replaced when dependencies are built.
