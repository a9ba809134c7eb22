# Empty dependencies file for fuzz_replay_remote_document.
# This may be replaced when dependencies are built.
