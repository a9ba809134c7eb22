file(REMOVE_RECURSE
  "CMakeFiles/fuzz_replay_mp4_header.dir/mp4_header.cpp.o"
  "CMakeFiles/fuzz_replay_mp4_header.dir/mp4_header.cpp.o.d"
  "CMakeFiles/fuzz_replay_mp4_header.dir/replay_main.cpp.o"
  "CMakeFiles/fuzz_replay_mp4_header.dir/replay_main.cpp.o.d"
  "fuzz_replay_mp4_header"
  "fuzz_replay_mp4_header.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_replay_mp4_header.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
