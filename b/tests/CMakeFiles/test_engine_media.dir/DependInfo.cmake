
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/tests/engine/media/base64_test.cpp" "tests/CMakeFiles/test_engine_media.dir/engine/media/base64_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_media.dir/engine/media/base64_test.cpp.o.d"
  "/work/wt/package/tests/engine/media/file_io_test.cpp" "tests/CMakeFiles/test_engine_media.dir/engine/media/file_io_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_media.dir/engine/media/file_io_test.cpp.o.d"
  "/work/wt/package/tests/engine/media/http_date_test.cpp" "tests/CMakeFiles/test_engine_media.dir/engine/media/http_date_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_media.dir/engine/media/http_date_test.cpp.o.d"
  "/work/wt/package/tests/engine/media/http_test.cpp" "tests/CMakeFiles/test_engine_media.dir/engine/media/http_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_media.dir/engine/media/http_test.cpp.o.d"
  "/work/wt/package/tests/engine/media/loadable_modules_test.cpp" "tests/CMakeFiles/test_engine_media.dir/engine/media/loadable_modules_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_media.dir/engine/media/loadable_modules_test.cpp.o.d"
  "/work/wt/package/tests/engine/media/mp4_info_test.cpp" "tests/CMakeFiles/test_engine_media.dir/engine/media/mp4_info_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_media.dir/engine/media/mp4_info_test.cpp.o.d"
  "/work/wt/package/tests/engine/media/video_player_test.cpp" "tests/CMakeFiles/test_engine_media.dir/engine/media/video_player_test.cpp.o" "gcc" "tests/CMakeFiles/test_engine_media.dir/engine/media/video_player_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_engine_media.dir/DependInfo.cmake"
  "/work/wt/package/b/tests/CMakeFiles/test_support.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
