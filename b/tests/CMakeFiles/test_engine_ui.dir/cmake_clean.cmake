file(REMOVE_RECURSE
  "CMakeFiles/test_engine_ui.dir/engine/ui/draw_list_test.cpp.o"
  "CMakeFiles/test_engine_ui.dir/engine/ui/draw_list_test.cpp.o.d"
  "CMakeFiles/test_engine_ui.dir/engine/ui/events_test.cpp.o"
  "CMakeFiles/test_engine_ui.dir/engine/ui/events_test.cpp.o.d"
  "CMakeFiles/test_engine_ui.dir/engine/ui/layout_test.cpp.o"
  "CMakeFiles/test_engine_ui.dir/engine/ui/layout_test.cpp.o.d"
  "test_engine_ui"
  "test_engine_ui.pdb"
  "test_engine_ui[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_engine_ui.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
