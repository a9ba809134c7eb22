# Empty compiler generated dependencies file for fuzz_replay_config_overrides.
# This may be replaced when dependencies are built.
