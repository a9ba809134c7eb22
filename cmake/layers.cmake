# How the libraries of the engine, the SDK and the duel are made, each checked for includes
# that point up the layers before it is built. Included by the top CMakeLists.txt.

# The sources the engine's libraries leave to a loadable module of their own (natively; the
# browser links everything into the page).
set(TESSALY_LOADABLE_MODULES video_decoder_ffmpeg http_transport_curl openal_output
  gl_backend egl_context gl_module_entry glfw_native_window)

# Sources of one platform only: `*_web.cpp`, `*_fetch.cpp` and `backends/web/` are the
# browser's; the files named in DUEL_NATIVE_ONLY (set by cmake/web.cmake) are not built there.
function(duel_platform_filter var)
  set(s ${${var}})
  if(EMSCRIPTEN)
    foreach(n ${DUEL_NATIVE_ONLY})
      list(FILTER s EXCLUDE REGEX "/${n}$")
    endforeach()
  else()
    list(FILTER s EXCLUDE REGEX "(_web|_fetch)\\.cpp$|/backends/web/")
  endif()
  set(${var} ${s} PARENT_SCOPE)
endfunction()

# Fails the build of `target` when a file of one of its folders includes a header of engine/,
# sdk/ or game/ outside ALLOWED (folders such as sdk/base, or a whole root such as engine).
function(layering_check target)
  cmake_parse_arguments(C "" "" "DIRS;ALLOWED" ${ARGN})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layering/${target}.ok)
  set(files)
  foreach(d ${C_DIRS})
    file(GLOB_RECURSE f CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h)
    list(APPEND files ${f})
  endforeach()
  string(REPLACE ";" "," allowed_arg "${C_ALLOWED}")
  string(REPLACE ";" "," dirs_arg "${C_DIRS}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DMODULE=${target} "-DDIRS=${dirs_arg}" "-DALLOWED=${allowed_arg}"
      -DROOT=${CMAKE_CURRENT_SOURCE_DIR} -DSTAMP=${stamp}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${files} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking the includes of ${C_DIRS}")
  add_custom_target(${target}_layering DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layering)
endfunction()

# A library of the package: C++20 for whoever links it, the source root as the include root
# while building and include/TessalySDKSlim once installed (so "engine/core/world.h" and
# "sdk/base/singleton.h" read the same in both), its headers installed under that prefix, and
# TessalySDKSlim::<name without tessaly_> as its name for a game.
function(tessaly_library target)
  cmake_parse_arguments(L "" "" "DIRS" ${ARGN})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
    target_compile_options(${target} PRIVATE ${TESSALY_WARNINGS})
  endif()
  target_compile_features(${target} ${scope} cxx_std_20)
  target_include_directories(${target} ${scope}
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/TessalySDKSlim>)
  string(REGEX REPLACE "^tessaly_" "" export_name ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
  add_library(TessalySDKSlim::${export_name} ALIAS ${target})
  set_property(TARGET ${target} PROPERTY TESSALY_HEADER_DIRS ${L_DIRS})
endfunction()

# One engine module: tessaly_engine_<name>, from engine/<dir>/ for each of DIRS (but the
# sources named in EXCLUDE).
function(engine_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(srcs)
  set(dirs)
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/${d}/*.cpp)
    list(APPEND srcs ${s})
    list(APPEND dirs engine/${d})
  endforeach()
  foreach(x ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "/${x}\\.cpp$")
  endforeach()
  duel_platform_filter(srcs)
  set(target tessaly_engine_${name})
  if(NOT srcs)
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  else()
    add_library(${target} STATIC ${srcs})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
    layering_check(${target} DIRS ${dirs} ALLOWED engine)
  endif()
  tessaly_library(${target} DIRS ${dirs})
endfunction()

# A module the program loads on first use (engine/media/module_loader.h), made from SOURCES
# (paths under engine/, without .cpp) and linked to LIBS, beside duel and duel-sim in the
# build folder. Only its entry is exported: the engine code it carries (a copy of the few
# plain helpers it needs) stays its own and never binds to the program's.
function(loadable_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  list(TRANSFORM M_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/engine/)
  list(TRANSFORM M_SOURCES APPEND .cpp)
  add_library(${name} MODULE ${M_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TESSALY_WARNINGS})
  target_link_libraries(${name} PRIVATE ${M_LIBS})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_dependencies(tessaly_engine_media ${name})
  set_property(GLOBAL APPEND PROPERTY TESSALY_LOADABLE_TARGETS ${name})
endfunction()

# A module of sdk/ or game/: the sources of DIR, linked to DEPS and PEERS. It may include its
# own folder, the folders its DEPS may include, its PEERS' folders and the engine; PEERS are
# modules of the same level that call each other by design (the duel and its HUD).
function(src_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS;PEERS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${M_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC ${M_DEPS} ${M_PEERS})
  set(allowed ${M_DIR} engine)
  foreach(d ${M_DEPS} ${M_PEERS})
    if(TARGET ${d})
      get_target_property(below ${d} SRC_FOLDERS_SEEN)
      if(below)
        list(APPEND allowed ${below})
      endif()
    endif()
  endforeach()
  foreach(p ${M_PEERS})
    string(REGEX REPLACE "^(tessaly_)?(sdk|game)_" "\\2/" pdir ${p})
    list(APPEND allowed ${pdir})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_target_properties(${name} PROPERTIES SRC_FOLDERS_SEEN "${allowed}")
  layering_check(${name} DIRS ${M_DIR} ALLOWED ${allowed})
  if(name MATCHES "^tessaly_")
    tessaly_library(${name} DIRS ${M_DIR})
  else()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${TESSALY_WARNINGS})
  endif()
endfunction()

# A component a game asks for: TessalySDKSlim::<name>, linking the libraries it consists of
# (and through them the components it builds on).
function(tessaly_component name)
  add_library(tessaly_${name} INTERFACE)
  target_link_libraries(tessaly_${name} INTERFACE ${ARGN})
  set_target_properties(tessaly_${name} PROPERTIES EXPORT_NAME ${name})
  add_library(TessalySDKSlim::${name} ALIAS tessaly_${name})
  set_property(GLOBAL APPEND PROPERTY TESSALY_COMPONENTS ${name})
endfunction()
