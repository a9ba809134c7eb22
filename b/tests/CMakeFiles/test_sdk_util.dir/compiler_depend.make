# Empty compiler generated dependencies file for test_sdk_util.
# This may be replaced when dependencies are built.
