
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/engine/render/bitmap.cpp" "CMakeFiles/tessaly_engine_render.dir/engine/render/bitmap.cpp.o" "gcc" "CMakeFiles/tessaly_engine_render.dir/engine/render/bitmap.cpp.o.d"
  "/work/wt/package/engine/render/bounds.cpp" "CMakeFiles/tessaly_engine_render.dir/engine/render/bounds.cpp.o" "gcc" "CMakeFiles/tessaly_engine_render.dir/engine/render/bounds.cpp.o.d"
  "/work/wt/package/engine/render/dynamic_resolution.cpp" "CMakeFiles/tessaly_engine_render.dir/engine/render/dynamic_resolution.cpp.o" "gcc" "CMakeFiles/tessaly_engine_render.dir/engine/render/dynamic_resolution.cpp.o.d"
  "/work/wt/package/engine/render/font.cpp" "CMakeFiles/tessaly_engine_render.dir/engine/render/font.cpp.o" "gcc" "CMakeFiles/tessaly_engine_render.dir/engine/render/font.cpp.o.d"
  "/work/wt/package/engine/render/mesh.cpp" "CMakeFiles/tessaly_engine_render.dir/engine/render/mesh.cpp.o" "gcc" "CMakeFiles/tessaly_engine_render.dir/engine/render/mesh.cpp.o.d"
  "/work/wt/package/engine/render/mesh_renderer.cpp" "CMakeFiles/tessaly_engine_render.dir/engine/render/mesh_renderer.cpp.o" "gcc" "CMakeFiles/tessaly_engine_render.dir/engine/render/mesh_renderer.cpp.o.d"
  "/work/wt/package/engine/render/render_system.cpp" "CMakeFiles/tessaly_engine_render.dir/engine/render/render_system.cpp.o" "gcc" "CMakeFiles/tessaly_engine_render.dir/engine/render/render_system.cpp.o.d"
  "/work/wt/package/engine/render/texture.cpp" "CMakeFiles/tessaly_engine_render.dir/engine/render/texture.cpp.o" "gcc" "CMakeFiles/tessaly_engine_render.dir/engine/render/texture.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_ui.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_anim.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
