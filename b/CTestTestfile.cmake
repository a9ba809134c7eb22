# CMake generated Testfile for 
# Source directory: /work/wt/package
# Build directory: /work/wt/package/b
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("tests")
subdirs("bench")
subdirs("fuzz")
