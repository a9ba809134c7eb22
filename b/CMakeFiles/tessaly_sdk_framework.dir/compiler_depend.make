# Empty compiler generated dependencies file for tessaly_sdk_framework.
# This may be replaced when dependencies are built.
