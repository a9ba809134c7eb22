# Fails when a file of one source folder includes a header of a folder its module may not
# see. Run by the build (cmake -P) before the module's library is built:
#   -DMODULE=<target> -DDIR=<folder under the source root> -DALLOWED=<folders, ,-separated>
#   -DROOT=<source root> -DSTAMP=<file touched on success>
cmake_policy(VERSION 3.25)
string(REPLACE "," ";" ALLOWED "${ALLOWED}")
file(GLOB files ${ROOT}/${DIR}/*.h ${ROOT}/${DIR}/*.cpp)
set(bad "")
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"src/[^/\"]+/")
  foreach(line ${lines})
    string(REGEX MATCH "\"src/([^/\"]+)/[^\"]*\"" inc "${line}")
    set(folder ${CMAKE_MATCH_1})
    if(NOT folder IN_LIST ALLOWED)
      file(RELATIVE_PATH rel ${ROOT} ${f})
      string(APPEND bad "\n  ${rel} includes ${inc}")
    endif()
  endforeach()
endforeach()
if(bad)
  string(REPLACE ";" " " seen "${ALLOWED}")
  message(FATAL_ERROR "${MODULE} (${DIR}) may include only src/{${seen}}:${bad}\n"
    "A module reaches the modules above it through the registry, the lifecycle events or an "
    "interface it owns (src/README.md).")
endif()
file(TOUCH ${STAMP})
