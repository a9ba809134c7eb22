
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/tests/engine/gl/scene_render_test.cpp" "tests/CMakeFiles/test_engine_gl.dir/engine/gl/scene_render_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_gl.dir/engine/gl/scene_render_test.cpp.o.d"
  "/work/wt/package/tests/engine/gl/ui_render_test.cpp" "tests/CMakeFiles/test_engine_gl.dir/engine/gl/ui_render_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_gl.dir/engine/gl/ui_render_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_engine_gl.dir/DependInfo.cmake"
  "/work/wt/package/b/tests/CMakeFiles/test_support.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_render.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_ui.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_anim.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
