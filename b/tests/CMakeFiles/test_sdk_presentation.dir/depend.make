# Empty dependencies file for test_sdk_presentation.
# This may be replaced when dependencies are built.
