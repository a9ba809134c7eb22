# Empty dependencies file for tessaly_engine_tween.
# This may be replaced when dependencies are built.
