# Unit tests of the browser build, run in node: the engine modules whose code is the same on
# every platform and carries no outside library (core, tween, UI, the dynamic resolution).
# Included from tests/CMakeLists.txt, so paths are the tests folder's.
file(GLOB_RECURSE SUPPORT_SRCS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
add_library(test_support STATIC ${SUPPORT_SRCS})
target_include_directories(test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(test_support PUBLIC tessaly_engine_core GTest::gtest GTest::gmock)

find_program(DUEL_NODE NAMES node nodejs REQUIRED)
function(duel_node_test name lib)
  add_executable(${name} ${ARGN})
  target_compile_options(${name} PRIVATE ${TESSALY_WARNINGS})
  target_link_libraries(${name} PRIVATE ${lib} test_support GTest::gtest_main)
  # node: the whole host file system is reachable (NODERAWFS), so the tests' temporary folders
  # and the source tree are what they are natively.
  target_link_options(${name} PRIVATE "SHELL:-s NODERAWFS=1" "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s ENVIRONMENT=node" "SHELL:-s EXIT_RUNTIME=1")
  # The browser build has no threads, so a test that starts some has nothing to test there.
  # Without node's own fetch, which this emscripten would take for the browser's and use to
  # load the .wasm file by URL.
  add_test(NAME ${name} COMMAND ${DUEL_NODE} --no-experimental-fetch $<TARGET_FILE:${name}>
    --gtest_filter=-*Thread*)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "DUEL_SOURCE_DIR=${CMAKE_SOURCE_DIR};DUEL_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

foreach(m core tween ui)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/engine/${m}/*.cpp)
  duel_node_test(test_engine_${m} tessaly_engine_${m} ${srcs})
endforeach()
# The page decides its drawing buffer's dynamic resolution with this policy: tested in the
# browser's build as well.
duel_node_test(test_engine_render_resolution tessaly_engine_render
  ${CMAKE_CURRENT_SOURCE_DIR}/engine/render/dynamic_resolution_test.cpp)

# Outside JSON is parsed without exceptions (the browser build catches none, so a bad document
# would end the page): its tests run in node too.
add_executable(test_engine_json_text ${CMAKE_CURRENT_SOURCE_DIR}/engine/platform/json_text_test.cpp)
target_compile_options(test_engine_json_text PRIVATE ${TESSALY_WARNINGS})
target_link_libraries(test_engine_json_text PRIVATE tessaly_engine_core GTest::gtest_main)
target_link_options(test_engine_json_text PRIVATE "SHELL:-s NODERAWFS=1"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s ENVIRONMENT=node" "SHELL:-s EXIT_RUNTIME=1")
add_test(NAME test_engine_json_text COMMAND ${DUEL_NODE} --no-experimental-fetch
  $<TARGET_FILE:test_engine_json_text>)

# The page itself, in Debian's Chromium in a phone's profile (web/tests/browser_test.mjs). It
# compares the bot's game with the native build's (build/release/duel) and the promotion
# clip's pictures with the native decoder's (build/release/tests/video_colours), so run it
# after the release preset is built, as the README's test command does.
add_test(NAME web_browser COMMAND ${DUEL_NODE} ${CMAKE_SOURCE_DIR}/web/tests/browser_test.mjs)
set_tests_properties(web_browser PROPERTIES TIMEOUT 1200 RUN_SERIAL TRUE
  ENVIRONMENT "DUEL_NATIVE_BIN=${CMAKE_SOURCE_DIR}/build/release/duel;DUEL_VIDEO_COLOURS=${CMAKE_SOURCE_DIR}/build/release/tests/video_colours")

# The page's analytics uploads against collectors in the test's own process.
add_test(NAME web_uploads COMMAND ${DUEL_NODE} ${CMAKE_SOURCE_DIR}/web/tests/upload_test.mjs)
set_tests_properties(web_uploads PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)

# The page as an installable, offline app: manifest and worker, offline reload, update, the
# server's encodings and caching, the loading bar (web/tests/app_test.mjs).
add_test(NAME web_app COMMAND ${DUEL_NODE} ${CMAKE_SOURCE_DIR}/web/tests/app_test.mjs)
set_tests_properties(web_app PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE
  ENVIRONMENT "DUEL_WEB_LINK=${CMAKE_BINARY_DIR}/web-link")

# What links and servers can hand the page (remote documents of every wrong type, bodies over
# the size limit, addresses of other sites): one clear line each, and the game plays on.
add_test(NAME web_outside_input COMMAND ${DUEL_NODE} ${CMAKE_SOURCE_DIR}/web/tests/outside_input_test.mjs)
set_tests_properties(web_outside_input PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)

# When the page's sound starts (its first user activation, under Chrome's autoplay policy) and
# what its haptic feedback reaches (navigator.vibrate, following the haptic switch).
add_test(NAME web_sound_haptics COMMAND ${DUEL_NODE} ${CMAKE_SOURCE_DIR}/web/tests/sound_haptics_test.mjs)
set_tests_properties(web_sound_haptics PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
