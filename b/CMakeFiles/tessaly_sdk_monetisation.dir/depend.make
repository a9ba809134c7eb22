# Empty dependencies file for tessaly_sdk_monetisation.
# This may be replaced when dependencies are built.
