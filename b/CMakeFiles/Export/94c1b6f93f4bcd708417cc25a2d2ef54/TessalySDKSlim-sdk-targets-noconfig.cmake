#----------------------------------------------------------------
# Generated CMake target import file.
#----------------------------------------------------------------

# Commands may need to know the format version.
set(CMAKE_IMPORT_FILE_VERSION 1)

# Import target "TessalySDKSlim::sdk_services" for configuration ""
set_property(TARGET TessalySDKSlim::sdk_services APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::sdk_services PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_sdk_services.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::sdk_services )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::sdk_services "${_IMPORT_PREFIX}/lib/libtessaly_sdk_services.a" )

# Import target "TessalySDKSlim::sdk_base" for configuration ""
set_property(TARGET TessalySDKSlim::sdk_base APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::sdk_base PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_sdk_base.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::sdk_base )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::sdk_base "${_IMPORT_PREFIX}/lib/libtessaly_sdk_base.a" )

# Import target "TessalySDKSlim::sdk_storage" for configuration ""
set_property(TARGET TessalySDKSlim::sdk_storage APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::sdk_storage PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_sdk_storage.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::sdk_storage )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::sdk_storage "${_IMPORT_PREFIX}/lib/libtessaly_sdk_storage.a" )

# Import target "TessalySDKSlim::sdk_remote" for configuration ""
set_property(TARGET TessalySDKSlim::sdk_remote APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::sdk_remote PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_sdk_remote.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::sdk_remote )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::sdk_remote "${_IMPORT_PREFIX}/lib/libtessaly_sdk_remote.a" )

# Import target "TessalySDKSlim::sdk_analytics" for configuration ""
set_property(TARGET TessalySDKSlim::sdk_analytics APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::sdk_analytics PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_sdk_analytics.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::sdk_analytics )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::sdk_analytics "${_IMPORT_PREFIX}/lib/libtessaly_sdk_analytics.a" )

# Import target "TessalySDKSlim::sdk_util" for configuration ""
set_property(TARGET TessalySDKSlim::sdk_util APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::sdk_util PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_sdk_util.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::sdk_util )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::sdk_util "${_IMPORT_PREFIX}/lib/libtessaly_sdk_util.a" )

# Import target "TessalySDKSlim::sdk_presentation" for configuration ""
set_property(TARGET TessalySDKSlim::sdk_presentation APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::sdk_presentation PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_sdk_presentation.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::sdk_presentation )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::sdk_presentation "${_IMPORT_PREFIX}/lib/libtessaly_sdk_presentation.a" )

# Import target "TessalySDKSlim::sdk_monetisation" for configuration ""
set_property(TARGET TessalySDKSlim::sdk_monetisation APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::sdk_monetisation PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_sdk_monetisation.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::sdk_monetisation )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::sdk_monetisation "${_IMPORT_PREFIX}/lib/libtessaly_sdk_monetisation.a" )

# Import target "TessalySDKSlim::sdk_framework" for configuration ""
set_property(TARGET TessalySDKSlim::sdk_framework APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(TessalySDKSlim::sdk_framework PROPERTIES
  IMPORTED_LINK_INTERFACE_LANGUAGES_NOCONFIG "CXX"
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libtessaly_sdk_framework.a"
  )

list(APPEND _cmake_import_check_targets TessalySDKSlim::sdk_framework )
list(APPEND _cmake_import_check_files_for_TessalySDKSlim::sdk_framework "${_IMPORT_PREFIX}/lib/libtessaly_sdk_framework.a" )

# Commands beyond this point should not need to know the version.
set(CMAKE_IMPORT_FILE_VERSION)
