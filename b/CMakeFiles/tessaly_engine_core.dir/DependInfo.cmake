
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/engine/backends/null/headless_runner.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/backends/null/headless_runner.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/backends/null/headless_runner.cpp.o.d"
  "/work/wt/package/engine/core/camera.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/core/camera.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/core/camera.cpp.o.d"
  "/work/wt/package/engine/core/component.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/core/component.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/core/component.cpp.o.d"
  "/work/wt/package/engine/core/input.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/core/input.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/core/input.cpp.o.d"
  "/work/wt/package/engine/core/math.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/core/math.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/core/math.cpp.o.d"
  "/work/wt/package/engine/core/scene_object.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/core/scene_object.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/core/scene_object.cpp.o.d"
  "/work/wt/package/engine/core/trace.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/core/trace.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/core/trace.cpp.o.d"
  "/work/wt/package/engine/core/world.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/core/world.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/core/world.cpp.o.d"
  "/work/wt/package/engine/platform/app_info.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/platform/app_info.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/platform/app_info.cpp.o.d"
  "/work/wt/package/engine/platform/assets.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/platform/assets.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/platform/assets.cpp.o.d"
  "/work/wt/package/engine/platform/instance_lock.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/platform/instance_lock.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/platform/instance_lock.cpp.o.d"
  "/work/wt/package/engine/platform/json_text.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/platform/json_text.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/platform/json_text.cpp.o.d"
  "/work/wt/package/engine/platform/log.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/platform/log.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/platform/log.cpp.o.d"
  "/work/wt/package/engine/platform/main_thread_queue.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/platform/main_thread_queue.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/platform/main_thread_queue.cpp.o.d"
  "/work/wt/package/engine/platform/persistent_sync.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/platform/persistent_sync.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/platform/persistent_sync.cpp.o.d"
  "/work/wt/package/engine/platform/prefs.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/platform/prefs.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/platform/prefs.cpp.o.d"
  "/work/wt/package/engine/platform/random.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/platform/random.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/platform/random.cpp.o.d"
  "/work/wt/package/engine/platform/safe_file.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/platform/safe_file.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/platform/safe_file.cpp.o.d"
  "/work/wt/package/engine/platform/url_opener.cpp" "CMakeFiles/tessaly_engine_core.dir/engine/platform/url_opener.cpp.o" "gcc" "CMakeFiles/tessaly_engine_core.dir/engine/platform/url_opener.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
