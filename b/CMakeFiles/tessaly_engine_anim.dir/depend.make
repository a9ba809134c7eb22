# Empty dependencies file for tessaly_engine_anim.
# This may be replaced when dependencies are built.
