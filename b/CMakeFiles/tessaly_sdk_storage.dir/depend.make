# Empty dependencies file for tessaly_sdk_storage.
# This may be replaced when dependencies are built.
