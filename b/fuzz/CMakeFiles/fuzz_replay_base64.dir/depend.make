# Empty dependencies file for fuzz_replay_base64.
# This may be replaced when dependencies are built.
