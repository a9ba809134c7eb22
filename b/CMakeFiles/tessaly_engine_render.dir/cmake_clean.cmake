file(REMOVE_RECURSE
  "CMakeFiles/tessaly_engine_render.dir/engine/render/bitmap.cpp.o"
  "CMakeFiles/tessaly_engine_render.dir/engine/render/bitmap.cpp.o.d"
  "CMakeFiles/tessaly_engine_render.dir/engine/render/bounds.cpp.o"
  "CMakeFiles/tessaly_engine_render.dir/engine/render/bounds.cpp.o.d"
  "CMakeFiles/tessaly_engine_render.dir/engine/render/dynamic_resolution.cpp.o"
  "CMakeFiles/tessaly_engine_render.dir/engine/render/dynamic_resolution.cpp.o.d"
  "CMakeFiles/tessaly_engine_render.dir/engine/render/font.cpp.o"
  "CMakeFiles/tessaly_engine_render.dir/engine/render/font.cpp.o.d"
  "CMakeFiles/tessaly_engine_render.dir/engine/render/mesh.cpp.o"
  "CMakeFiles/tessaly_engine_render.dir/engine/render/mesh.cpp.o.d"
  "CMakeFiles/tessaly_engine_render.dir/engine/render/mesh_renderer.cpp.o"
  "CMakeFiles/tessaly_engine_render.dir/engine/render/mesh_renderer.cpp.o.d"
  "CMakeFiles/tessaly_engine_render.dir/engine/render/render_system.cpp.o"
  "CMakeFiles/tessaly_engine_render.dir/engine/render/render_system.cpp.o.d"
  "CMakeFiles/tessaly_engine_render.dir/engine/render/texture.cpp.o"
  "CMakeFiles/tessaly_engine_render.dir/engine/render/texture.cpp.o.d"
  "libtessaly_engine_render.a"
  "libtessaly_engine_render.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tessaly_engine_render.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
