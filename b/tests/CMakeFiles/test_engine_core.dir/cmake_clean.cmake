file(REMOVE_RECURSE
  "CMakeFiles/test_engine_core.dir/engine/core/camera_test.cpp.o"
  "CMakeFiles/test_engine_core.dir/engine/core/camera_test.cpp.o.d"
  "CMakeFiles/test_engine_core.dir/engine/core/event_test.cpp.o"
  "CMakeFiles/test_engine_core.dir/engine/core/event_test.cpp.o.d"
  "CMakeFiles/test_engine_core.dir/engine/core/lifecycle_test.cpp.o"
  "CMakeFiles/test_engine_core.dir/engine/core/lifecycle_test.cpp.o.d"
  "CMakeFiles/test_engine_core.dir/engine/core/routine_test.cpp.o"
  "CMakeFiles/test_engine_core.dir/engine/core/routine_test.cpp.o.d"
  "CMakeFiles/test_engine_core.dir/engine/core/trace_test.cpp.o"
  "CMakeFiles/test_engine_core.dir/engine/core/trace_test.cpp.o.d"
  "test_engine_core"
  "test_engine_core.pdb"
  "test_engine_core[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_engine_core.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
