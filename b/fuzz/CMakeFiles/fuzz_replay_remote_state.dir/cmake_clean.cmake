file(REMOVE_RECURSE
  "CMakeFiles/fuzz_replay_remote_state.dir/remote_state.cpp.o"
  "CMakeFiles/fuzz_replay_remote_state.dir/remote_state.cpp.o.d"
  "CMakeFiles/fuzz_replay_remote_state.dir/replay_main.cpp.o"
  "CMakeFiles/fuzz_replay_remote_state.dir/replay_main.cpp.o.d"
  "fuzz_replay_remote_state"
  "fuzz_replay_remote_state.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_replay_remote_state.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
