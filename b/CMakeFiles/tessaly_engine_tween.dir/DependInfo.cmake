
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/engine/tween/ease.cpp" "CMakeFiles/tessaly_engine_tween.dir/engine/tween/ease.cpp.o" "gcc" "CMakeFiles/tessaly_engine_tween.dir/engine/tween/ease.cpp.o.d"
  "/work/wt/package/engine/tween/path.cpp" "CMakeFiles/tessaly_engine_tween.dir/engine/tween/path.cpp.o" "gcc" "CMakeFiles/tessaly_engine_tween.dir/engine/tween/path.cpp.o.d"
  "/work/wt/package/engine/tween/tweens.cpp" "CMakeFiles/tessaly_engine_tween.dir/engine/tween/tweens.cpp.o" "gcc" "CMakeFiles/tessaly_engine_tween.dir/engine/tween/tweens.cpp.o.d"
  "/work/wt/package/engine/tween/ui_tweens.cpp" "CMakeFiles/tessaly_engine_tween.dir/engine/tween/ui_tweens.cpp.o" "gcc" "CMakeFiles/tessaly_engine_tween.dir/engine/tween/ui_tweens.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_ui.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
