# Empty compiler generated dependencies file for fuzz_replay_date_time.
# This may be replaced when dependencies are built.
