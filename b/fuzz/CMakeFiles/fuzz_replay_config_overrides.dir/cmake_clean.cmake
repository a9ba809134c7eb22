file(REMOVE_RECURSE
  "CMakeFiles/fuzz_replay_config_overrides.dir/config_overrides.cpp.o"
  "CMakeFiles/fuzz_replay_config_overrides.dir/config_overrides.cpp.o.d"
  "CMakeFiles/fuzz_replay_config_overrides.dir/replay_main.cpp.o"
  "CMakeFiles/fuzz_replay_config_overrides.dir/replay_main.cpp.o.d"
  "fuzz_replay_config_overrides"
  "fuzz_replay_config_overrides.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_replay_config_overrides.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
