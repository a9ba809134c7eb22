# Empty compiler generated dependencies file for fuzz_support.
# This may be replaced when dependencies are built.
