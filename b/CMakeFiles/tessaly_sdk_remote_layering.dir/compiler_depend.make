# Empty custom commands generated dependencies file for tessaly_sdk_remote_layering.
# This may be replaced when dependencies are built.
