# Empty dependencies file for test_engine_media.
# This may be replaced when dependencies are built.
