# Empty custom commands generated dependencies file for tessaly_sdk_monetisation_layering.
# This may be replaced when dependencies are built.
