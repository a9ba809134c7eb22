# Empty custom commands generated dependencies file for tessaly_sdk_base_layering.
# This may be replaced when dependencies are built.
