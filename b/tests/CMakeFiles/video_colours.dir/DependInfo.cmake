
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/tests/tools/video_colours.cpp" "tests/CMakeFiles/video_colours.dir/tools/video_colours.cpp.o" "gcc" "tests/CMakeFiles/video_colours.dir/tools/video_colours.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_engine_media.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
