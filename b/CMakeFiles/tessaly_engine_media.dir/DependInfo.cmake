
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/engine/media/base64.cpp" "CMakeFiles/tessaly_engine_media.dir/engine/media/base64.cpp.o" "gcc" "CMakeFiles/tessaly_engine_media.dir/engine/media/base64.cpp.o.d"
  "/work/wt/package/engine/media/file_io.cpp" "CMakeFiles/tessaly_engine_media.dir/engine/media/file_io.cpp.o" "gcc" "CMakeFiles/tessaly_engine_media.dir/engine/media/file_io.cpp.o.d"
  "/work/wt/package/engine/media/http.cpp" "CMakeFiles/tessaly_engine_media.dir/engine/media/http.cpp.o" "gcc" "CMakeFiles/tessaly_engine_media.dir/engine/media/http.cpp.o.d"
  "/work/wt/package/engine/media/http_date.cpp" "CMakeFiles/tessaly_engine_media.dir/engine/media/http_date.cpp.o" "gcc" "CMakeFiles/tessaly_engine_media.dir/engine/media/http_date.cpp.o.d"
  "/work/wt/package/engine/media/http_transport_native.cpp" "CMakeFiles/tessaly_engine_media.dir/engine/media/http_transport_native.cpp.o" "gcc" "CMakeFiles/tessaly_engine_media.dir/engine/media/http_transport_native.cpp.o.d"
  "/work/wt/package/engine/media/module_loader.cpp" "CMakeFiles/tessaly_engine_media.dir/engine/media/module_loader.cpp.o" "gcc" "CMakeFiles/tessaly_engine_media.dir/engine/media/module_loader.cpp.o.d"
  "/work/wt/package/engine/media/mp4_info.cpp" "CMakeFiles/tessaly_engine_media.dir/engine/media/mp4_info.cpp.o" "gcc" "CMakeFiles/tessaly_engine_media.dir/engine/media/mp4_info.cpp.o.d"
  "/work/wt/package/engine/media/video_clip.cpp" "CMakeFiles/tessaly_engine_media.dir/engine/media/video_clip.cpp.o" "gcc" "CMakeFiles/tessaly_engine_media.dir/engine/media/video_clip.cpp.o.d"
  "/work/wt/package/engine/media/video_decoder.cpp" "CMakeFiles/tessaly_engine_media.dir/engine/media/video_decoder.cpp.o" "gcc" "CMakeFiles/tessaly_engine_media.dir/engine/media/video_decoder.cpp.o.d"
  "/work/wt/package/engine/media/video_player.cpp" "CMakeFiles/tessaly_engine_media.dir/engine/media/video_player.cpp.o" "gcc" "CMakeFiles/tessaly_engine_media.dir/engine/media/video_player.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
