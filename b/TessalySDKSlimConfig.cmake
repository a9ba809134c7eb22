# find_package(TessalySDKSlim 1.0 REQUIRED COMPONENTS storage remote analytics ...)
#
# Components: core (the engine's objects, lifecycle, UI, tweens, render model, media, HTTP),
# physics (Bullet), audio (OpenAL), window (GLFW, OpenGL ES on EGL), video (the FFmpeg
# decoding module, loaded when the first video plays), and the SDK's storage, remote,
# analytics, presentation and monetisation (which build on core, physics and audio). Each
# gives the target TessalySDKSlim::<component>; asking for none gives every one that was
# built. Only the libraries of the components asked for are looked for.

####### Expanded from @PACKAGE_INIT@ by configure_package_config_file() #######
####### Any changes to this file will be overwritten by the next CMake run ####
####### The input file was TessalySDKSlimConfig.cmake.in                            ########

get_filename_component(PACKAGE_PREFIX_DIR "${CMAKE_CURRENT_LIST_DIR}/../../../" ABSOLUTE)

macro(set_and_check _var _file)
  set(${_var} "${_file}")
  if(NOT EXISTS "${_file}")
    message(FATAL_ERROR "File or directory ${_file} referenced by variable ${_var} does not exist !")
  endif()
endmacro()

macro(check_required_components _NAME)
  foreach(comp ${${_NAME}_FIND_COMPONENTS})
    if(NOT ${_NAME}_${comp}_FOUND)
      if(${_NAME}_FIND_REQUIRED_${comp})
        set(${_NAME}_FOUND FALSE)
      endif()
    endif()
  endforeach()
endmacro()

####################################################################################

include(CMakeFindDependencyMacro)

set(_tessaly_built core;physics;audio;window;video;storage;remote;analytics;presentation;monetisation)
set(_tessaly_groups core;physics;audio;window;video;sdk)

set(_tessaly_wanted ${${CMAKE_FIND_PACKAGE_NAME}_FIND_COMPONENTS})
if(NOT _tessaly_wanted)
  set(_tessaly_wanted ${_tessaly_built})
endif()

# The groups of export files the wanted components need, in the order they build on each other.
set(_tessaly_load core)
foreach(_c ${_tessaly_wanted})
  if(NOT _c IN_LIST _tessaly_built)
    set(${CMAKE_FIND_PACKAGE_NAME}_${_c}_FOUND FALSE)
    continue()
  endif()
  if(_c MATCHES "^(storage|remote|analytics|presentation|monetisation)$")
    list(APPEND _tessaly_load physics audio sdk)
  elseif(NOT _c STREQUAL "core")
    list(APPEND _tessaly_load ${_c})
  endif()
endforeach()

find_dependency(Threads)
find_dependency(SQLite3)
find_dependency(nlohmann_json 3.11)
find_dependency(fmt)
find_dependency(ZLIB)
# The system libraries that have a pkg-config file only, under the names the targets use.
macro(_tessaly_pkg name)
  if(NOT TARGET PkgConfig::${name})
    find_dependency(PkgConfig)
    pkg_check_modules(${name} QUIET IMPORTED_TARGET ${ARGN})
    if(NOT ${name}_FOUND)
      set(${CMAKE_FIND_PACKAGE_NAME}_NOT_FOUND_MESSAGE
        "TessalySDKSlim: a component asked for needs ${ARGN} (pkg-config found none)")
      set(${CMAKE_FIND_PACKAGE_NAME}_FOUND FALSE)
      return()
    endif()
  endif()
endmacro()
foreach(_g core physics audio window video sdk)
  if(NOT _g IN_LIST _tessaly_load OR NOT _g IN_LIST _tessaly_groups)
    continue()
  endif()
  if(_g STREQUAL "physics")
    _tessaly_pkg(BULLET bullet)
  elseif(_g STREQUAL "audio")
    _tessaly_pkg(OPENAL openal)
  elseif(_g STREQUAL "window")
    _tessaly_pkg(EGL egl)
    _tessaly_pkg(GLES glesv2)
    _tessaly_pkg(GLFW glfw3)
  endif()
  include("${CMAKE_CURRENT_LIST_DIR}/TessalySDKSlim-${_g}-targets.cmake")
endforeach()

foreach(_c ${_tessaly_wanted})
  if(_c IN_LIST _tessaly_built)
    set(${CMAKE_FIND_PACKAGE_NAME}_${_c}_FOUND TRUE)
  endif()
endforeach()
# The loadable modules (HTTP over libcurl, the video decoder) stay in the package; a program
# that links the core finds them through its run path.
set(TessalySDKSlim_MODULE_DIR "${PACKAGE_PREFIX_DIR}/lib/TessalySDKSlim")
if(TARGET TessalySDKSlim::core)
  set_property(TARGET TessalySDKSlim::core APPEND PROPERTY INTERFACE_LINK_OPTIONS
    "LINKER:-rpath,${TessalySDKSlim_MODULE_DIR}")
endif()
set(_tessaly_missing)
foreach(_c ${_tessaly_wanted})
  if(NOT _c IN_LIST _tessaly_built AND ${CMAKE_FIND_PACKAGE_NAME}_FIND_REQUIRED_${_c})
    list(APPEND _tessaly_missing ${_c})
  endif()
endforeach()
if(_tessaly_missing)
  string(REPLACE ";" ", " _tessaly_missing "${_tessaly_missing}")
  string(REPLACE ";" ", " _tessaly_built "${_tessaly_built}")
  set(${CMAKE_FIND_PACKAGE_NAME}_NOT_FOUND_MESSAGE "TessalySDKSlim: no component "
    "${_tessaly_missing} in this package; it has ${_tessaly_built}")
endif()
check_required_components(${CMAKE_FIND_PACKAGE_NAME})
