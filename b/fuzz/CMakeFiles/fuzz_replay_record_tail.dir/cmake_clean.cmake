file(REMOVE_RECURSE
  "CMakeFiles/fuzz_replay_record_tail.dir/record_tail.cpp.o"
  "CMakeFiles/fuzz_replay_record_tail.dir/record_tail.cpp.o.d"
  "CMakeFiles/fuzz_replay_record_tail.dir/replay_main.cpp.o"
  "CMakeFiles/fuzz_replay_record_tail.dir/replay_main.cpp.o.d"
  "fuzz_replay_record_tail"
  "fuzz_replay_record_tail.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_replay_record_tail.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
