file(REMOVE_RECURSE
  "CMakeFiles/fuzz_replay_base64.dir/base64.cpp.o"
  "CMakeFiles/fuzz_replay_base64.dir/base64.cpp.o.d"
  "CMakeFiles/fuzz_replay_base64.dir/replay_main.cpp.o"
  "CMakeFiles/fuzz_replay_base64.dir/replay_main.cpp.o.d"
  "fuzz_replay_base64"
  "fuzz_replay_base64.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_replay_base64.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
