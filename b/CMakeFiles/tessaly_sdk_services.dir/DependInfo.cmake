
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/sdk/services/analytics_delivery.cpp" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/analytics_delivery.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/analytics_delivery.cpp.o.d"
  "/work/wt/package/sdk/services/analytics_flusher.cpp" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/analytics_flusher.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/analytics_flusher.cpp.o.d"
  "/work/wt/package/sdk/services/analytics_queue.cpp" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/analytics_queue.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/analytics_queue.cpp.o.d"
  "/work/wt/package/sdk/services/analytics_recorder.cpp" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/analytics_recorder.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/analytics_recorder.cpp.o.d"
  "/work/wt/package/sdk/services/analytics_upload.cpp" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/analytics_upload.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/analytics_upload.cpp.o.d"
  "/work/wt/package/sdk/services/appsflyer.cpp" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/appsflyer.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/appsflyer.cpp.o.d"
  "/work/wt/package/sdk/services/facebook.cpp" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/facebook.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/facebook.cpp.o.d"
  "/work/wt/package/sdk/services/firebase.cpp" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/firebase.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/firebase.cpp.o.d"
  "/work/wt/package/sdk/services/game_analytics.cpp" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/game_analytics.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/game_analytics.cpp.o.d"
  "/work/wt/package/sdk/services/google_analytics.cpp" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/google_analytics.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/google_analytics.cpp.o.d"
  "/work/wt/package/sdk/services/gzip.cpp" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/gzip.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/gzip.cpp.o.d"
  "/work/wt/package/sdk/services/haptics.cpp" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/haptics.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/haptics.cpp.o.d"
  "/work/wt/package/sdk/services/house_ads.cpp" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/house_ads.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/house_ads.cpp.o.d"
  "/work/wt/package/sdk/services/json_line.cpp" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/json_line.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/json_line.cpp.o.d"
  "/work/wt/package/sdk/services/remote_config.cpp" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/remote_config.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/remote_config.cpp.o.d"
  "/work/wt/package/sdk/services/scheduler.cpp" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/scheduler.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/scheduler.cpp.o.d"
  "/work/wt/package/sdk/services/sha256.cpp" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/sha256.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_services.dir/sdk/services/sha256.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_media.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
