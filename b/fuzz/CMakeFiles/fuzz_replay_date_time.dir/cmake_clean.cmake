file(REMOVE_RECURSE
  "CMakeFiles/fuzz_replay_date_time.dir/date_time.cpp.o"
  "CMakeFiles/fuzz_replay_date_time.dir/date_time.cpp.o.d"
  "CMakeFiles/fuzz_replay_date_time.dir/replay_main.cpp.o"
  "CMakeFiles/fuzz_replay_date_time.dir/replay_main.cpp.o.d"
  "fuzz_replay_date_time"
  "fuzz_replay_date_time.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_replay_date_time.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
