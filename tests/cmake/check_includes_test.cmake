# The include check on a small tree of its own: an include that points up in any root fails,
# naming the file and the include; allowed includes pass and leave the stamp, also in a folder
# that does not exist yet. Run as
#   cmake -DSCRIPT=<cmake/check_includes.cmake> -DWORK=<scratch folder> -P check_includes_test.cmake
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")

# Each case: a name, the module's folder, the folders it may see, and the include its one file
# makes; PASS or FAIL is what the check must do.
set(cases
  "engine_up_to_sdk|engine/core|engine|sdk/base/singleton.h|FAIL"
  "engine_up_to_game|engine/render|engine|game/duel/game_manager.h|FAIL"
  "sdk_up_to_game|sdk/storage|sdk/storage,sdk/base,engine|game/duel/storage_manager.h|FAIL"
  "sdk_lower_to_higher|sdk/base|sdk/base,engine|sdk/framework/managers.h|FAIL"
  "sdk_spaced_directive|sdk/remote|sdk/remote,sdk/base,engine|sdk/analytics/kv.h|FAIL"
  "engine_within_root|engine/ui|engine|engine/core/world.h|PASS"
  "sdk_own_and_below|sdk/remote|sdk/remote,sdk/base,engine|sdk/base/singleton.h|PASS"
  "sdk_on_engine|sdk/base|sdk/base,engine|engine/core/component.h|PASS"
  "game_on_sdk|game/duel|game/duel,sdk/framework,sdk/base,engine|sdk/framework/managers.h|PASS")

set(failures "")
foreach(c ${cases})
  string(REPLACE "|" ";" f "${c}")
  list(GET f 0 name)
  list(GET f 1 dir)
  list(GET f 2 allowed)
  list(GET f 3 include)
  list(GET f 4 expect)
  set(root "${WORK}/${name}")
  if(name STREQUAL "sdk_spaced_directive")
    set(line "  #  include \"${include}\"  // why")
  else()
    set(line "#include \"${include}\"")
  endif()
  # A header of the module, and a source of it that includes only the standard library and a
  # header outside every checked root (neither counts).
  file(WRITE "${root}/${dir}/thing.h" "#pragma once\n${line}\n")
  file(WRITE "${root}/${dir}/thing.cpp" "#include <vector>\n#include \"other/x.h\"\n")
  set(stamp "${root}/not/made/yet/${name}.ok")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DMODULE=${name} -DDIRS=${dir} -DALLOWED=${allowed}
            -DROOT=${root} -DSTAMP=${stamp} -P "${SCRIPT}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect STREQUAL "FAIL")
    if(rc EQUAL 0)
      string(APPEND failures "\n  ${name}: passed; an upward include must fail")
    elseif(NOT err MATCHES "${dir}/thing.h includes \"${include}\"")
      string(APPEND failures "\n  ${name}: failed without naming the include:\n${err}")
    elseif(EXISTS "${stamp}")
      string(APPEND failures "\n  ${name}: failed but left its stamp")
    endif()
  else()
    if(NOT rc EQUAL 0)
      string(APPEND failures "\n  ${name}: refused an allowed include:\n${err}")
    elseif(NOT EXISTS "${stamp}")
      string(APPEND failures "\n  ${name}: passed without leaving its stamp")
    endif()
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "include check:${failures}")
endif()
message(STATUS "include check: all cases as expected")
