#----------------------------------------------------------------
# Generated CMake target import file.
#----------------------------------------------------------------

# Commands may need to know the format version.
set(CMAKE_IMPORT_FILE_VERSION 1)

# Import target "TessalySDKSlim::engine_audio" for configuration ""
set_property(TARGET TessalySDKSlim::engine_audio APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::engine_audio PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_engine_audio.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::engine_audio )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::engine_audio "${_IMPORT_PREFIX}/lib/libtessaly_engine_audio.a" )

# Commands beyond this point should not need to know the version.
set(CMAKE_IMPORT_FILE_VERSION)
