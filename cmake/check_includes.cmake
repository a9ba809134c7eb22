# Fails when a file of a module's folders includes a header of engine/, sdk/ or game/ that the
# module may not see. Run by the build (cmake -P) before the module's library is built:
#   -DMODULE=<target> -DDIRS=<folders under the source root, ,-separated>
#   -DALLOWED=<folders (sdk/base) or whole roots (engine), ,-separated>
#   -DROOT=<source root> -DSTAMP=<file touched on success>
cmake_policy(VERSION 3.25)
string(REPLACE "," ";" ALLOWED "${ALLOWED}")
string(REPLACE "," ";" DIRS "${DIRS}")
set(files "")
foreach(d ${DIRS})
  file(GLOB_RECURSE f ${ROOT}/${d}/*.h ${ROOT}/${d}/*.cpp)
  list(APPEND files ${f})
endforeach()
set(bad "")
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(engine|sdk|game)/")
  foreach(line ${lines})
    string(REGEX MATCH "\"((engine|sdk|game)/[^/\"]+)(/[^\"]*)?\"" inc "${line}")
    set(folder ${CMAKE_MATCH_1})
    set(root ${CMAKE_MATCH_2})
    if(NOT folder IN_LIST ALLOWED AND NOT root IN_LIST ALLOWED)
      file(RELATIVE_PATH rel ${ROOT} ${f})
      string(APPEND bad "\n  ${rel} includes ${inc}")
    endif()
  endforeach()
endforeach()
if(bad)
  string(REPLACE ";" " " seen "${ALLOWED}")
  message(FATAL_ERROR "${MODULE} may include only {${seen}}:${bad}\n"
    "A module reaches the modules above it through the registry, the lifecycle events or an "
    "interface it owns (sdk/README.md).")
endif()
# The stamp's folder is made here: Ninja creates the folders of a command's outputs, the
# Makefiles generator does not.
get_filename_component(stamp_dir "${STAMP}" DIRECTORY)
file(MAKE_DIRECTORY "${stamp_dir}")
file(TOUCH "${STAMP}")
