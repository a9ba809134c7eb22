# The installed package: the libraries of the components that were built, their headers
# under include/TessalySDKSlim/, the loadable modules under lib/TessalySDKSlim/, and the files
# that find them: find_package(TessalySDKSlim 1.0 REQUIRED COMPONENTS ...) and pkg-config.
include(CMakePackageConfigHelpers)

set(_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/TessalySDKSlim)
get_property(_components GLOBAL PROPERTY TESSALY_COMPONENTS)

# One export file per group of components, loaded only when a game asks for one of them, so
# that a game that uses no physics needs no Bullet to find the package. The SDK's modules are
# one group (each links only those below it, and none links physics).
set(_group_core tessaly_engine_core tessaly_engine_ui tessaly_engine_tween tessaly_engine_anim
  tessaly_engine_render tessaly_engine_media tessaly_core)
set(_group_physics tessaly_engine_physics tessaly_physics)
set(_group_audio tessaly_engine_audio tessaly_audio)
set(_group_window tessaly_engine_gl tessaly_engine_glfw tessaly_window)
set(_group_video tessaly_video)
set(_group_sdk ${TESSALY_SDK_TARGETS} tessaly_storage tessaly_remote tessaly_analytics
  tessaly_presentation tessaly_monetisation)
set(_groups)
foreach(g core physics audio window video sdk)
  set(targets)
  foreach(t ${_group_${g}})
    if(TARGET ${t})
      list(APPEND targets ${t})
    endif()
  endforeach()
  if(NOT targets)
    continue()
  endif()
  list(APPEND _groups ${g})
  install(TARGETS ${targets} EXPORT TessalySDKSlim-${g}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT TessalySDKSlim
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/TessalySDKSlim)
  install(EXPORT TessalySDKSlim-${g} NAMESPACE TessalySDKSlim::
    FILE TessalySDKSlim-${g}-targets.cmake DESTINATION ${_cmake_dir}
    COMPONENT TessalySDKSlim)
  foreach(t ${targets})
    get_target_property(dirs ${t} TESSALY_HEADER_DIRS)
    foreach(d ${dirs})
      if(d)
        install(DIRECTORY ${PROJECT_SOURCE_DIR}/${d}/
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/TessalySDKSlim/${d}
          COMPONENT TessalySDKSlim FILES_MATCHING PATTERN "*.h")
      endif()
    endforeach()
  endforeach()
endforeach()

get_property(_modules GLOBAL PROPERTY TESSALY_LOADABLE_TARGETS)
if(_modules)
  install(TARGETS ${_modules} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/TessalySDKSlim
    COMPONENT TessalySDKSlim)
endif()

# What the config file needs to know of this build.
set(TESSALY_BUILT_COMPONENTS ${_components})
set(TESSALY_EXPORT_GROUPS ${_groups})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TessalySDKSlimConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TessalySDKSlimConfig.cmake INSTALL_DESTINATION ${_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TessalySDKSlimConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TessalySDKSlimConfig.cmake
  ${PROJECT_BINARY_DIR}/TessalySDKSlimConfigVersion.cmake
  DESTINATION ${_cmake_dir} COMPONENT TessalySDKSlim)

# pkg-config: every library that was built, in link order (one file for the whole package, so
# the SDK's libraries are one group).
set(_pc_requires "sqlite3 nlohmann_json fmt zlib")
set(_pc_libs)
foreach(t ${TESSALY_SDK_TARGETS})
  list(PREPEND _pc_libs "-l${t}")
endforeach()
if(_pc_libs)
  list(JOIN _pc_libs " " _pc_libs)
  set(_pc_libs "-Wl,--start-group ${_pc_libs} -Wl,--end-group")
endif()
# OpenAL, EGL, GLES and GLFW belong to the loadable modules, not to a program's link.
foreach(m glfw gl audio physics)
  if(TARGET tessaly_engine_${m})
    string(APPEND _pc_libs " -ltessaly_engine_${m}")
  endif()
endforeach()
if(TARGET tessaly_engine_physics)
  string(APPEND _pc_requires " bullet")
endif()
string(APPEND _pc_libs " -ltessaly_engine_media -ltessaly_engine_render -ltessaly_engine_anim"
  " -ltessaly_engine_tween -ltessaly_engine_ui -ltessaly_engine_core")
if(CMAKE_DL_LIBS)
  string(APPEND _pc_libs " -l${CMAKE_DL_LIBS}")
endif()
string(APPEND _pc_libs " -pthread")
# The prefix relative to the .pc file, so the installed tree can be moved.
file(RELATIVE_PATH _pc_prefix "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" _pc_prefix "${_pc_prefix}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/TessalySDKSlim.pc.in
  ${PROJECT_BINARY_DIR}/TessalySDKSlim.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/TessalySDKSlim.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT TessalySDKSlim)
