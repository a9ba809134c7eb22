# Empty dependencies file for test_engine_audio.
# This may be replaced when dependencies are built.
