# Empty compiler generated dependencies file for tessaly_sdk_util.
# This may be replaced when dependencies are built.
