file(REMOVE_RECURSE
  "CMakeFiles/test_engine_render.dir/engine/render/dynamic_resolution_test.cpp.o"
  "CMakeFiles/test_engine_render.dir/engine/render/dynamic_resolution_test.cpp.o.d"
  "CMakeFiles/test_engine_render.dir/engine/render/font_test.cpp.o"
  "CMakeFiles/test_engine_render.dir/engine/render/font_test.cpp.o.d"
  "CMakeFiles/test_engine_render.dir/engine/render/mesh_test.cpp.o"
  "CMakeFiles/test_engine_render.dir/engine/render/mesh_test.cpp.o.d"
  "CMakeFiles/test_engine_render.dir/engine/render/render_system_test.cpp.o"
  "CMakeFiles/test_engine_render.dir/engine/render/render_system_test.cpp.o.d"
  "test_engine_render"
  "test_engine_render.pdb"
  "test_engine_render[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_engine_render.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
