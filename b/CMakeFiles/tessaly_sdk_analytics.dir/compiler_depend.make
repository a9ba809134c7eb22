# Empty compiler generated dependencies file for tessaly_sdk_analytics.
# This may be replaced when dependencies are built.
