file(REMOVE_RECURSE
  "CMakeFiles/tessaly_engine_gl.dir/engine/backends/gl/egl_context.cpp.o"
  "CMakeFiles/tessaly_engine_gl.dir/engine/backends/gl/egl_context.cpp.o.d"
  "CMakeFiles/tessaly_engine_gl.dir/engine/backends/gl/gl_backend.cpp.o"
  "CMakeFiles/tessaly_engine_gl.dir/engine/backends/gl/gl_backend.cpp.o.d"
  "CMakeFiles/tessaly_engine_gl.dir/engine/backends/gl/offscreen.cpp.o"
  "CMakeFiles/tessaly_engine_gl.dir/engine/backends/gl/offscreen.cpp.o.d"
  "CMakeFiles/tessaly_engine_gl.dir/engine/backends/gl/png_file.cpp.o"
  "CMakeFiles/tessaly_engine_gl.dir/engine/backends/gl/png_file.cpp.o.d"
  "libtessaly_engine_gl.a"
  "libtessaly_engine_gl.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tessaly_engine_gl.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
