file(REMOVE_RECURSE
  "CMakeFiles/test_engine_gl.dir/engine/gl/scene_render_test.cpp.o"
  "CMakeFiles/test_engine_gl.dir/engine/gl/scene_render_test.cpp.o.d"
  "CMakeFiles/test_engine_gl.dir/engine/gl/ui_render_test.cpp.o"
  "CMakeFiles/test_engine_gl.dir/engine/gl/ui_render_test.cpp.o.d"
  "test_engine_gl"
  "test_engine_gl.pdb"
  "test_engine_gl[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_engine_gl.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
