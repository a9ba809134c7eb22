
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/engine/ui/button.cpp" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/button.cpp.o" "gcc" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/button.cpp.o.d"
  "/work/wt/package/engine/ui/canvas.cpp" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/canvas.cpp.o" "gcc" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/canvas.cpp.o.d"
  "/work/wt/package/engine/ui/draw_list.cpp" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/draw_list.cpp.o" "gcc" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/draw_list.cpp.o.d"
  "/work/wt/package/engine/ui/event_system.cpp" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/event_system.cpp.o" "gcc" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/event_system.cpp.o.d"
  "/work/wt/package/engine/ui/graphic.cpp" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/graphic.cpp.o" "gcc" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/graphic.cpp.o.d"
  "/work/wt/package/engine/ui/image.cpp" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/image.cpp.o" "gcc" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/image.cpp.o.d"
  "/work/wt/package/engine/ui/rect_transform.cpp" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/rect_transform.cpp.o" "gcc" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/rect_transform.cpp.o.d"
  "/work/wt/package/engine/ui/rect_transform_utility.cpp" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/rect_transform_utility.cpp.o" "gcc" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/rect_transform_utility.cpp.o.d"
  "/work/wt/package/engine/ui/selectable.cpp" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/selectable.cpp.o" "gcc" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/selectable.cpp.o.d"
  "/work/wt/package/engine/ui/slider.cpp" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/slider.cpp.o" "gcc" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/slider.cpp.o.d"
  "/work/wt/package/engine/ui/text.cpp" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/text.cpp.o" "gcc" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/text.cpp.o.d"
  "/work/wt/package/engine/ui/ui_build.cpp" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/ui_build.cpp.o" "gcc" "CMakeFiles/tessaly_engine_ui.dir/engine/ui/ui_build.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
