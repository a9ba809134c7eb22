file(REMOVE_RECURSE
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/button.cpp.o"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/button.cpp.o.d"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/canvas.cpp.o"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/canvas.cpp.o.d"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/draw_list.cpp.o"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/draw_list.cpp.o.d"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/event_system.cpp.o"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/event_system.cpp.o.d"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/graphic.cpp.o"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/graphic.cpp.o.d"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/image.cpp.o"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/image.cpp.o.d"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/rect_transform.cpp.o"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/rect_transform.cpp.o.d"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/rect_transform_utility.cpp.o"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/rect_transform_utility.cpp.o.d"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/selectable.cpp.o"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/selectable.cpp.o.d"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/slider.cpp.o"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/slider.cpp.o.d"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/text.cpp.o"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/text.cpp.o.d"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/ui_build.cpp.o"
  "CMakeFiles/tessaly_engine_ui.dir/engine/ui/ui_build.cpp.o.d"
  "libtessaly_engine_ui.a"
  "libtessaly_engine_ui.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tessaly_engine_ui.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
