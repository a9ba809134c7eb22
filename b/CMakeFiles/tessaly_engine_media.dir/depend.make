# Empty dependencies file for tessaly_engine_media.
# This may be replaced when dependencies are built.
