# Empty custom commands generated dependencies file for tessaly_sdk_services_layering.
# This may be replaced when dependencies are built.
