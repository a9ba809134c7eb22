#----------------------------------------------------------------
# Generated CMake target import file.
#----------------------------------------------------------------

# Commands may need to know the format version.
set(CMAKE_IMPORT_FILE_VERSION 1)

# Import target "TessalySDKSlim::engine_gl" for configuration ""
set_property(TARGET TessalySDKSlim::engine_gl APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::engine_gl PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_engine_gl.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::engine_gl )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::engine_gl "${_IMPORT_PREFIX}/lib/libtessaly_engine_gl.a" )

# Import target "TessalySDKSlim::engine_glfw" for configuration ""
set_property(TARGET TessalySDKSlim::engine_glfw APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::engine_glfw PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_engine_glfw.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::engine_glfw )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::engine_glfw "${_IMPORT_PREFIX}/lib/libtessaly_engine_glfw.a" )

# Commands beyond this point should not need to know the version.
set(CMAKE_IMPORT_FILE_VERSION)
