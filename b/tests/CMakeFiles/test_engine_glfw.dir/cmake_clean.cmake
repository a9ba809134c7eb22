file(REMOVE_RECURSE
  "CMakeFiles/test_engine_glfw.dir/engine/glfw/window_test.cpp.o"
  "CMakeFiles/test_engine_glfw.dir/engine/glfw/window_test.cpp.o.d"
  "test_engine_glfw"
  "test_engine_glfw.pdb"
  "test_engine_glfw[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_engine_glfw.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
