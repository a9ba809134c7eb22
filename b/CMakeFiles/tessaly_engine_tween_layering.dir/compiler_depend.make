# Empty custom commands generated dependencies file for tessaly_engine_tween_layering.
# This may be replaced when dependencies are built.
