# Empty custom commands generated dependencies file for tessaly_sdk_presentation_layering.
# This may be replaced when dependencies are built.
