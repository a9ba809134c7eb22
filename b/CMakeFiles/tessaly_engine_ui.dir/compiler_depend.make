# Empty compiler generated dependencies file for tessaly_engine_ui.
# This may be replaced when dependencies are built.
