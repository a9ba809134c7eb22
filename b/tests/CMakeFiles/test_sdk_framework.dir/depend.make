# Empty dependencies file for test_sdk_framework.
# This may be replaced when dependencies are built.
