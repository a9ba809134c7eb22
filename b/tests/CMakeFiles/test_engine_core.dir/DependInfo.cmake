
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/tests/engine/core/camera_test.cpp" "tests/CMakeFiles/test_engine_core.dir/engine/core/camera_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_core.dir/engine/core/camera_test.cpp.o.d"
  "/work/wt/package/tests/engine/core/event_test.cpp" "tests/CMakeFiles/test_engine_core.dir/engine/core/event_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_core.dir/engine/core/event_test.cpp.o.d"
  "/work/wt/package/tests/engine/core/lifecycle_test.cpp" "tests/CMakeFiles/test_engine_core.dir/engine/core/lifecycle_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_core.dir/engine/core/lifecycle_test.cpp.o.d"
  "/work/wt/package/tests/engine/core/routine_test.cpp" "tests/CMakeFiles/test_engine_core.dir/engine/core/routine_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_core.dir/engine/core/routine_test.cpp.o.d"
  "/work/wt/package/tests/engine/core/trace_test.cpp" "tests/CMakeFiles/test_engine_core.dir/engine/core/trace_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_core.dir/engine/core/trace_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  "/work/wt/package/b/tests/CMakeFiles/test_support.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
