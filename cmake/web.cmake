# The browser build (emscripten, WebGL2, single-threaded). Included by the top CMakeLists.txt
# in place of the native find_package calls: it defines targets of the same names, made from
# wasm builds of Debian's sources (Bullet, SQLite, GoogleTest) and emscripten's own libraries
# (GLES 3 as WebGL2, OpenAL, fetch), so the layers above link as they do natively.
#
# tools/build-web.sh fetches the sources into DUEL_WEB_DEPS and configures this.

set(DUEL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH
  "Unpacked Debian sources of Bullet and SQLite (tools/build-web.sh fetches them)")
set(DUEL_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH
  "Folder of the deployable bundle (made anew by every build): index.html, the versioned duel.*.js/.wasm/.data, ...")
find_program(DUEL_NODE NAMES node nodejs REQUIRED)
set(TESSALY_BUILD_BENCH OFF CACHE BOOL "" FORCE)

file(GLOB _bullet_dir LIST_DIRECTORIES true "${DUEL_WEB_DEPS}/src/bullet-*")
set(_sqlite_c "${DUEL_WEB_DEPS}/sqlite/sqlite3.c")
file(GLOB _zlib_dir LIST_DIRECTORIES true "${DUEL_WEB_DEPS}/src/zlib-*")
if(NOT _bullet_dir OR NOT EXISTS "${_sqlite_c}" OR NOT _zlib_dir)
  message(FATAL_ERROR "The web build needs Bullet's, SQLite's and zlib's sources in "
    "${DUEL_WEB_DEPS}: run tools/build-web.sh, which fetches them with apt-get source.")
endif()

# Files that only the native build has: the loaders of the curl transport (fetch replaces it),
# of FFmpeg's decoder (the browser's video element replaces it) and of the sound and GL
# modules (the page links OpenAL and WebGL), the desktop's URL opener,
# file sync and motorless vibration, the window and the command-line front end of duel.
set(DUEL_NATIVE_ONLY
  engine/media/http_transport_native\\.cpp
  engine/media/video_decoder\\.cpp
  engine/media/module_loader\\.cpp
  engine/platform/url_opener\\.cpp
  engine/platform/user_agent\\.cpp
  engine/platform/vibration\\.cpp
  engine/platform/persistent_sync\\.cpp
  engine/backends/gl/egl_context\\.cpp
  engine/backends/gl/gl_backend_native\\.cpp
  engine/audio/audio_output_native\\.cpp
  app/duel/main\\.cpp
  app/duel/window_mode\\.cpp
  app/duel/prefs_command\\.cpp)
set(DUEL_WEB_APPS duel)

# Header-only libraries come from Debian's /usr/include, one folder each: the whole of
# /usr/include would bring glibc's headers in front of emscripten's own.
set(_web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${_web_include}")
foreach(h fmt nlohmann stb CLI)
  if(EXISTS "/usr/include/${h}" AND NOT EXISTS "${_web_include}/${h}")
    file(CREATE_LINK "/usr/include/${h}" "${_web_include}/${h}" SYMBOLIC)
  endif()
endforeach()

# Optimised for size: on a phone's network the first start waits for the wasm file's bytes
# (about 200 KB less brotli than -O3, over a second on a slow mobile link), and a smaller module
# is also less for the browser to compile. The game's own frame work is a fraction of a
# millisecond either way; the frame goes on WebGL calls.
foreach(lang C CXX)
  string(REGEX REPLACE "-O[0-3sz]" "-Os" CMAKE_${lang}_FLAGS_RELEASE "${CMAKE_${lang}_FLAGS_RELEASE}")
endforeach()

# C++ exceptions as the native build has them: the error paths of remote values, stored state,
# settings documents and routines catch what they expect, and without this a throw would end
# the page instead. WebAssembly's own exception handling costs nothing until something throws
# (emscripten's JavaScript-based catching would slow every call); the libraries compiled for it
# come with emscripten. Every object and the link use it, so unwinding runs the destructors.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The page's session leaves main as the browser's loop takes over: emscripten throws a
# JavaScript "unwind" through main and the session (engine::web::RunBrowserLoop), and the
# session's world, bot and options on that stack must stay for the loop's frames. A landing pad
# in those frames would catch the unwind and destroy them, so these two files have none
# (what throws inside the game is caught deeper down, in files that keep theirs).
set_source_files_properties("${CMAKE_SOURCE_DIR}/app/duel/main_web.cpp"
  "${CMAKE_SOURCE_DIR}/app/duel/headless_session.cpp" PROPERTIES COMPILE_OPTIONS -fignore-exceptions)

# Linux calls the C library here lacks (renameat2), declared in every file and defined in
# engine/platform.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/engine/platform/posix_compat_web.h")

add_library(Threads::Threads INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${_web_include}")
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt INTERFACE "${_web_include}")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
# Nothing to link for these on the web: their files are left out (DUEL_NATIVE_ONLY).
add_library(CURL::libcurl INTERFACE IMPORTED)
add_library(PkgConfig::EGL INTERFACE IMPORTED)
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_options(PkgConfig::GLES INTERFACE
  "SHELL:-s USE_WEBGL2=1" "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2"
  "SHELL:-s FULL_ES3=1")
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)

# Stb's image writer and reader are compiled into the font and texture code natively through
# the system's headers; the same headers serve here.
include_directories(SYSTEM "${_web_include}")

# Bullet: the three libraries the physics module uses, single precision as Debian builds it.
set(_bullet_srcs)
foreach(d LinearMath BulletCollision BulletDynamics)
  file(GLOB_RECURSE s "${_bullet_dir}/src/${d}/*.cpp")
  list(APPEND _bullet_srcs ${s})
endforeach()
add_library(web_bullet STATIC ${_bullet_srcs})
target_include_directories(web_bullet SYSTEM PUBLIC "${_bullet_dir}/src")
target_compile_options(web_bullet PRIVATE -w)
add_library(PkgConfig::BULLET ALIAS web_bullet)

# SQLite: the amalgamation made from Debian's source tree. WAL needs shared memory, which a
# browser's file system does not have, so it is left out (the store uses a rollback journal).
add_library(web_sqlite STATIC "${_sqlite_c}")
target_include_directories(web_sqlite SYSTEM PUBLIC "${DUEL_WEB_DEPS}/sqlite")
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_WAL=1
  SQLITE_OMIT_LOAD_EXTENSION=1 SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0)
target_compile_options(web_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS web_sqlite)

# zlib (gzip for the analytics uploads): its library sources, as Debian ships them.
set(_zlib_srcs)
foreach(f adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate
    inftrees trees uncompr zutil)
  list(APPEND _zlib_srcs "${_zlib_dir}/${f}.c")
endforeach()
add_library(web_zlib STATIC ${_zlib_srcs})
target_include_directories(web_zlib SYSTEM PUBLIC "${_zlib_dir}")
target_compile_definitions(web_zlib PRIVATE HAVE_UNISTD_H=1)
target_compile_options(web_zlib PRIVATE -w)
add_library(ZLIB::ZLIB ALIAS web_zlib)

# emscripten_fetch for the HTTP transport, in every program that links it.
add_link_options("SHELL:-s FETCH=1")

# The font the game draws its texts with, cut to the code points it bakes (Font::Load in
# engine/render/font.cpp: ASCII, Latin-1 and a few symbols, every glyph a text of the game or
# of a remote document can show) and without hinting, which the glyph rasteriser ignores:
# 709 KB become about 20 KB. Keep the list and the one in font.cpp the same.
set(DUEL_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(WEB_FONT_UNICODES
  "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201A,U+201C-201E,U+2022,U+2026,U+20AC,U+FFFD")
find_program(DUEL_PYFTSUBSET pyftsubset)
if(NOT DUEL_PYFTSUBSET)
  message(FATAL_ERROR "The web build needs pyftsubset (Debian's fonttools): run tools/install-deps.sh")
endif()
set(DUEL_WEB_FONT "${CMAKE_BINARY_DIR}/web-font/DejaVuSans-Bold.ttf")
add_custom_command(OUTPUT "${DUEL_WEB_FONT}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/web-font"
  COMMAND ${DUEL_PYFTSUBSET} "${DUEL_FONT_SOURCE}" "--unicodes=${WEB_FONT_UNICODES}"
    --no-hinting --layout-features=kern --drop-tables+=FFTM "--output-file=${DUEL_WEB_FONT}"
  DEPENDS "${DUEL_FONT_SOURCE}" VERBATIM)
add_custom_target(web_font DEPENDS "${DUEL_WEB_FONT}")

# The program: duel.js + duel.wasm + duel.data (content/ and the font at the paths the game
# reads natively) in DUEL_WEB_LINK; web/bundle.mjs makes the deployable bundle of them and of
# the page in DUEL_WEB_OUT (versioned names, manifest, icons, service worker, .br and .gz).
set(DUEL_WEB_LINK "${CMAKE_BINARY_DIR}/web-link")
function(duel_web_bundle target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME duel SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${DUEL_WEB_LINK}")
  add_dependencies(${target} web_font)
  target_link_options(${target} PRIVATE
    "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=64MB"
    "SHELL:-s ENVIRONMENT=web" "SHELL:-s EXIT_RUNTIME=0"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','ccall']"
    # The page makes the WebGL context while the game downloads; the game takes it over.
    "SHELL:-s GL_PREINITIALIZED_CONTEXT=1"
    # The renderer uses WebGL2's core only: enabling every extension the browser offers costs
    # a round trip to the GPU process each at start-up.
    "SHELL:-s GL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0"
    "SHELL:-s EXPORTED_FUNCTIONS=['_main']"
    -lidbfs.js -lhtml5
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/game/assets@/content"
    "SHELL:--exclude-file *.cpp" "SHELL:--exclude-file *.h" "SHELL:--exclude-file *.sh"
    "SHELL:--exclude-file *.b64"
    "SHELL:--preload-file ${DUEL_WEB_FONT}@${DUEL_FONT_SOURCE}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${DUEL_WEB_FONT}")
  # The page's files are taken at every build, so an edit shows on reload without a relink.
  # The shipped remote document is served beside the page: the game fetches it from its own
  # origin, as it would fetch a real remote configuration.
  file(GLOB page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/page/*")
  set(stamp "${CMAKE_BINARY_DIR}/web-bundle.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${DUEL_NODE} "${CMAKE_SOURCE_DIR}/web/bundle.mjs" --link "${DUEL_WEB_LINK}"
      --page "${CMAKE_SOURCE_DIR}/web/page"
      --remote-config "${CMAKE_SOURCE_DIR}/game/assets/remote_config.json" --out "${DUEL_WEB_OUT}"
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ${target} ${page_files} "${CMAKE_SOURCE_DIR}/web/bundle.mjs"
      "${CMAKE_SOURCE_DIR}/game/assets/remote_config.json"
    VERBATIM)
  add_custom_target(${target}_bundle ALL DEPENDS "${stamp}")
endfunction()

# GoogleTest from Debian's source package (libgtest-dev ships it in /usr/src/googletest).
set(_gt /usr/src/googletest)
add_library(web_gtest STATIC ${_gt}/googletest/src/gtest-all.cc ${_gt}/googlemock/src/gmock-all.cc)
target_include_directories(web_gtest SYSTEM PUBLIC ${_gt}/googletest/include
  ${_gt}/googlemock/include PRIVATE ${_gt}/googletest ${_gt}/googlemock)
target_compile_options(web_gtest PRIVATE -w)
target_compile_definitions(web_gtest PUBLIC GTEST_HAS_PTHREAD=0)
add_library(web_gtest_main STATIC ${_gt}/googletest/src/gtest_main.cc)
target_link_libraries(web_gtest_main PUBLIC web_gtest)
add_library(GTest::gtest ALIAS web_gtest)
add_library(GTest::gmock ALIAS web_gtest)
add_library(GTest::gtest_main ALIAS web_gtest_main)

# The page has no EGL; the stand-in keeps the fields it never uses.
set_source_files_properties("${CMAKE_SOURCE_DIR}/engine/backends/gl/egl_context_web.cpp"
  PROPERTIES COMPILE_OPTIONS -Wno-unused-private-field)
