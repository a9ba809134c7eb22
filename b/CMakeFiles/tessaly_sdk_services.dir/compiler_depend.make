# Empty compiler generated dependencies file for tessaly_sdk_services.
# This may be replaced when dependencies are built.
