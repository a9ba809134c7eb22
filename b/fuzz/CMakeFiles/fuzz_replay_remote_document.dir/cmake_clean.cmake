file(REMOVE_RECURSE
  "CMakeFiles/fuzz_replay_remote_document.dir/remote_document.cpp.o"
  "CMakeFiles/fuzz_replay_remote_document.dir/remote_document.cpp.o.d"
  "CMakeFiles/fuzz_replay_remote_document.dir/replay_main.cpp.o"
  "CMakeFiles/fuzz_replay_remote_document.dir/replay_main.cpp.o.d"
  "fuzz_replay_remote_document"
  "fuzz_replay_remote_document.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_replay_remote_document.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
