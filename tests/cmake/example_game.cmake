# A game outside the tree, built the way a studio developer builds one: the SDK installed from
# this build into a temporary prefix, examples/tap-game configured as a project of its own that
# finds the package with find_package, built, played headless, and its store and analytics
# records checked. Run as
#   cmake -DBUILD=<this build> -DSOURCE=<source root> -DWORK=<scratch folder>
#         -DGENERATOR=<generator> -DCXX=<compiler> -DCONFIG=<build type>
#         [-DCXX_FLAGS=<flags> -DLINK_FLAGS=<flags>] -P example_game.cmake
# The flags are the SDK build's own (a sanitizer build's libraries need the game built the same
# way).
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
set(build "${WORK}/build")
set(data "${WORK}/data")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_equal what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}: ${actual}, expected ${expected}")
  endif()
endfunction()

run("install" "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}")
run("configure" "${CMAKE_COMMAND}" -S "${SOURCE}/examples/tap-game" -B "${build}"
  -G "${GENERATOR}" -DCMAKE_BUILD_TYPE=${CONFIG} "-DCMAKE_CXX_COMPILER=${CXX}"
  "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
# The package came from the prefix, not from anywhere else on the machine.
file(STRINGS "${build}/CMakeCache.txt" found REGEX "^TessalySDKSlim_DIR:")
if(NOT found MATCHES "${prefix}/")
  message(FATAL_ERROR "the package was not found in the prefix: ${found}")
endif()
run("build" "${CMAKE_COMMAND}" --build "${build}")

# Only the components asked for are linked: nothing of monetisation and no physics (neither the
# engine's physics library nor Bullet), which the game does not use.
if(EXISTS "${build}/build.ninja")
  file(STRINGS "${build}/build.ninja" link REGEX "LINK_LIBRARIES")
else()
  file(READ "${build}/CMakeFiles/tap-game.dir/link.txt" link)
endif()
if(NOT link MATCHES "tessaly_sdk_presentation")
  message(FATAL_ERROR "the game's link line was not found: ${link}")
endif()
foreach(unwanted tessaly_sdk_monetisation tessaly_engine_physics Bullet)
  if(link MATCHES "${unwanted}")
    message(FATAL_ERROR "the game links ${unwanted}, which it did not ask for:\n${link}")
  endif()
endforeach()

# The loadable modules come from the prefix, through the run path the package gives the game.
run("the modules" "${build}/tap-game" --modules)
if(NOT out MATCHES "engine_http_curl.so: loaded" OR NOT out MATCHES "engine_video_ffmpeg.so: loaded")
  message(FATAL_ERROR "the game cannot load the package's modules:\n${out}")
endif()

run("the game" "${build}/tap-game" --data-dir "${data}" --levels 3)
if(NOT out MATCHES "3 of 3 levels won \\(goal ([0-9]+) taps\\)")
  message(FATAL_ERROR "the game did not win its levels: ${out}")
endif()
set(goal ${CMAKE_MATCH_1})
# The goal is the game's own remote value: the shipped document's 5, not the default 10.
expect_equal("the remote goal" "${goal}" 5)

# The store: one launch, the level after three wins, and the game's own value (every tap: the
# goal's worth per level).
run("the store" "${build}/tap-game" --print-store --data-dir "${data}")
string(JSON launches GET "${out}" GameLaunchCount)
string(JSON level GET "${out}" HighScoreLevel)
string(JSON taps GET "${out}" TotalTaps)
expect_equal("launches" "${launches}" 1)
expect_equal("level" "${level}" 3)
math(EXPR all_taps "3 * ${goal}")
expect_equal("taps" "${taps}" ${all_taps})

# The records: each won level is one event of the game's own in Firebase's record, with the
# taps it took.
file(STRINGS "${data}/analytics/firebase.jsonl" won
  REGEX "\"name\":\"TapLevelWon\",\"parameters\":\\[{\"name\":\"Taps\",\"value\":${goal}}")
list(LENGTH won n)
expect_equal("won-level events in the Firebase record" "${n}" 3)
message(STATUS "the example game built against the installed package and played")
