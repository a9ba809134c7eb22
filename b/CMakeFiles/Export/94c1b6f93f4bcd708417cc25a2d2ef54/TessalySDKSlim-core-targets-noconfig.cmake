#----------------------------------------------------------------
# Generated CMake target import file.
#----------------------------------------------------------------

# Commands may need to know the format version.
set(CMAKE_IMPORT_FILE_VERSION 1)

# Import target "TessalySDKSlim::engine_core" for configuration ""
set_property(TARGET TessalySDKSlim::engine_core APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::engine_core PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_engine_core.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::engine_core )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::engine_core "${_IMPORT_PREFIX}/lib/libtessaly_engine_core.a" )

# Import target "TessalySDKSlim::engine_ui" for configuration ""
set_property(TARGET TessalySDKSlim::engine_ui APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::engine_ui PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_engine_ui.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::engine_ui )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::engine_ui "${_IMPORT_PREFIX}/lib/libtessaly_engine_ui.a" )

# Import target "TessalySDKSlim::engine_tween" for configuration ""
set_property(TARGET TessalySDKSlim::engine_tween APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::engine_tween PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_engine_tween.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::engine_tween )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::engine_tween "${_IMPORT_PREFIX}/lib/libtessaly_engine_tween.a" )

# Import target "TessalySDKSlim::engine_anim" for configuration ""
set_property(TARGET TessalySDKSlim::engine_anim APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::engine_anim PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_engine_anim.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::engine_anim )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::engine_anim "${_IMPORT_PREFIX}/lib/libtessaly_engine_anim.a" )

# Import target "TessalySDKSlim::engine_render" for configuration ""
set_property(TARGET TessalySDKSlim::engine_render APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::engine_render PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_engine_render.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::engine_render )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::engine_render "${_IMPORT_PREFIX}/lib/libtessaly_engine_render.a" )

# Import target "TessalySDKSlim::engine_media" for configuration ""
set_property(TARGET TessalySDKSlim::engine_media APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::engine_media PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_engine_media.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::engine_media )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::engine_media "${_IMPORT_PREFIX}/lib/libtessaly_engine_media.a" )

# Commands beyond this point should not need to know the version.
set(CMAKE_IMPORT_FILE_VERSION)
