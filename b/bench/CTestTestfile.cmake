# CMake generated Testfile for 
# Source directory: /work/wt/package/bench
# Build directory: /work/wt/package/b/bench
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
