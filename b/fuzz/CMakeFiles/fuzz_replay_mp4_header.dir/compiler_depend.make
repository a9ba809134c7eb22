# Empty compiler generated dependencies file for fuzz_replay_mp4_header.
# This may be replaced when dependencies are built.
