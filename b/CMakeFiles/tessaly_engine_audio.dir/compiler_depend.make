# Empty compiler generated dependencies file for tessaly_engine_audio.
# This may be replaced when dependencies are built.
