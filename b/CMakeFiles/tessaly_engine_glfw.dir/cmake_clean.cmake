file(REMOVE_RECURSE
  "CMakeFiles/tessaly_engine_glfw.dir/engine/backends/glfw/glfw_window.cpp.o"
  "CMakeFiles/tessaly_engine_glfw.dir/engine/backends/glfw/glfw_window.cpp.o.d"
  "libtessaly_engine_glfw.a"
  "libtessaly_engine_glfw.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tessaly_engine_glfw.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
