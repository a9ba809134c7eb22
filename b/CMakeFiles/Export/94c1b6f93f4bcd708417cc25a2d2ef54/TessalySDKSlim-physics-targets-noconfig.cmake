#----------------------------------------------------------------
# Generated CMake target import file.
#----------------------------------------------------------------

# Commands may need to know the format version.
set(CMAKE_IMPORT_FILE_VERSION 1)

# Import target "TessalySDKSlim::engine_physics" for configuration ""
set_property(TARGET TessalySDKSlim::engine_physics APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::engine_physics PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_engine_physics.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::engine_physics )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::engine_physics "${_IMPORT_PREFIX}/lib/libtessaly_engine_physics.a" )

# Commands beyond this point should not need to know the version.
set(CMAKE_IMPORT_FILE_VERSION)
