# Empty compiler generated dependencies file for test_sdk_services.
# This may be replaced when dependencies are built.
