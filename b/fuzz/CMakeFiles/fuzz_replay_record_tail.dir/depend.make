# Empty dependencies file for fuzz_replay_record_tail.
# This may be replaced when dependencies are built.
