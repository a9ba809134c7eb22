# Empty compiler generated dependencies file for test_sdk_analytics.
# This may be replaced when dependencies are built.
