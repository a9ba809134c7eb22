
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/sdk/base/asset_fields.cpp" "CMakeFiles/tessaly_sdk_base.dir/sdk/base/asset_fields.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_base.dir/sdk/base/asset_fields.cpp.o.d"
  "/work/wt/package/sdk/base/exception_log.cpp" "CMakeFiles/tessaly_sdk_base.dir/sdk/base/exception_log.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_base.dir/sdk/base/exception_log.cpp.o.d"
  "/work/wt/package/sdk/base/game_config.cpp" "CMakeFiles/tessaly_sdk_base.dir/sdk/base/game_config.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_base.dir/sdk/base/game_config.cpp.o.d"
  "/work/wt/package/sdk/base/game_settings.cpp" "CMakeFiles/tessaly_sdk_base.dir/sdk/base/game_settings.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_base.dir/sdk/base/game_settings.cpp.o.d"
  "/work/wt/package/sdk/base/persistent_object_guard.cpp" "CMakeFiles/tessaly_sdk_base.dir/sdk/base/persistent_object_guard.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_base.dir/sdk/base/persistent_object_guard.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_services.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_media.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
