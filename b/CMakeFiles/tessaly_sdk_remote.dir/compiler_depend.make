# Empty compiler generated dependencies file for tessaly_sdk_remote.
# This may be replaced when dependencies are built.
