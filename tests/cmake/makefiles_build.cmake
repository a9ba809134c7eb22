# The plain build (`cmake -S . -B build && cmake --build build`: Unix Makefiles, no preset)
# configures, passes every include check and compiles a library. A whole second build would
# cost CI's two cores minutes, so only the checks and one small library (without the
# libraries it links, which the checks already cover) are built. Run as
#   cmake -DSOURCE=<source root> -DWORK=<scratch build folder> [-DARGS=a,b] -P makefiles_build.cmake
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
string(REPLACE "," ";" extra "${ARGS}")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run("configure" "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${WORK}" -G "Unix Makefiles"
  -DCMAKE_BUILD_TYPE=Release ${extra})
run("target list" "${CMAKE_COMMAND}" --build "${WORK}" --target help)
string(REGEX MATCHALL "[A-Za-z0-9_]+_layering" checks "${out}")
list(REMOVE_DUPLICATES checks)
list(LENGTH checks n)
if(n LESS 10)
  message(FATAL_ERROR "expected an include check per library, found ${n}: ${checks}")
endif()
run("include checks" "${CMAKE_COMMAND}" --build "${WORK}" --target ${checks})
run("a small library" "${CMAKE_COMMAND}" --build "${WORK}" --target tessaly_engine_anim/fast)
file(GLOB lib "${WORK}/libtessaly_engine_anim.a")
if(NOT lib)
  message(FATAL_ERROR "the library was not built")
endif()
message(STATUS "Makefiles build: ${n} include checks and tessaly_engine_anim built")
