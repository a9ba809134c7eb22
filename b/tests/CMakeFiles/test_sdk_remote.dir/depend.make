# Empty dependencies file for test_sdk_remote.
# This may be replaced when dependencies are built.
