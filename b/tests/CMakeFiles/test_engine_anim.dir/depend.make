# Empty dependencies file for test_engine_anim.
# This may be replaced when dependencies are built.
