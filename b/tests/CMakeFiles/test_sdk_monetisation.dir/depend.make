# Empty dependencies file for test_sdk_monetisation.
# This may be replaced when dependencies are built.
