file(REMOVE_RECURSE
  "CMakeFiles/test_engine_platform.dir/engine/platform/assets_test.cpp.o"
  "CMakeFiles/test_engine_platform.dir/engine/platform/assets_test.cpp.o.d"
  "CMakeFiles/test_engine_platform.dir/engine/platform/instance_lock_test.cpp.o"
  "CMakeFiles/test_engine_platform.dir/engine/platform/instance_lock_test.cpp.o.d"
  "CMakeFiles/test_engine_platform.dir/engine/platform/json_text_test.cpp.o"
  "CMakeFiles/test_engine_platform.dir/engine/platform/json_text_test.cpp.o.d"
  "CMakeFiles/test_engine_platform.dir/engine/platform/prefs_test.cpp.o"
  "CMakeFiles/test_engine_platform.dir/engine/platform/prefs_test.cpp.o.d"
  "CMakeFiles/test_engine_platform.dir/engine/platform/safe_file_test.cpp.o"
  "CMakeFiles/test_engine_platform.dir/engine/platform/safe_file_test.cpp.o.d"
  "test_engine_platform"
  "test_engine_platform.pdb"
  "test_engine_platform[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_engine_platform.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
