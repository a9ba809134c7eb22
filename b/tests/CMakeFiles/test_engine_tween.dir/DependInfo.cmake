
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/tests/engine/tween/path_ease_test.cpp" "tests/CMakeFiles/test_engine_tween.dir/engine/tween/path_ease_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_tween.dir/engine/tween/path_ease_test.cpp.o.d"
  "/work/wt/package/tests/engine/tween/sequence_test.cpp" "tests/CMakeFiles/test_engine_tween.dir/engine/tween/sequence_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_tween.dir/engine/tween/sequence_test.cpp.o.d"
  "/work/wt/package/tests/engine/tween/tween_poses_test.cpp" "tests/CMakeFiles/test_engine_tween.dir/engine/tween/tween_poses_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_tween.dir/engine/tween/tween_poses_test.cpp.o.d"
  "/work/wt/package/tests/engine/tween/tween_step_test.cpp" "tests/CMakeFiles/test_engine_tween.dir/engine/tween/tween_step_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_tween.dir/engine/tween/tween_step_test.cpp.o.d"
  "/work/wt/package/tests/engine/tween/tweens_test.cpp" "tests/CMakeFiles/test_engine_tween.dir/engine/tween/tweens_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_tween.dir/engine/tween/tweens_test.cpp.o.d"
  "/work/wt/package/tests/engine/tween/ui_tweens_test.cpp" "tests/CMakeFiles/test_engine_tween.dir/engine/tween/ui_tweens_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_tween.dir/engine/tween/ui_tweens_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_engine_tween.dir/DependInfo.cmake"
  "/work/wt/package/b/tests/CMakeFiles/test_support.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_ui.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
