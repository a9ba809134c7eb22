# Empty dependencies file for test_sdk_storage.
# This may be replaced when dependencies are built.
