# Empty compiler generated dependencies file for tessaly_sdk_presentation.
# This may be replaced when dependencies are built.
