# Empty dependencies file for tessaly_sdk_base.
# This may be replaced when dependencies are built.
