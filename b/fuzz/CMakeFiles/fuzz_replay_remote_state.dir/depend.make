# Empty dependencies file for fuzz_replay_remote_state.
# This may be replaced when dependencies are built.
