file(REMOVE_RECURSE
  "CMakeFiles/tessaly_engine_anim.dir/engine/anim/animation_clip.cpp.o"
  "CMakeFiles/tessaly_engine_anim.dir/engine/anim/animation_clip.cpp.o.d"
  "CMakeFiles/tessaly_engine_anim.dir/engine/anim/animation_system.cpp.o"
  "CMakeFiles/tessaly_engine_anim.dir/engine/anim/animation_system.cpp.o.d"
  "CMakeFiles/tessaly_engine_anim.dir/engine/anim/animator.cpp.o"
  "CMakeFiles/tessaly_engine_anim.dir/engine/anim/animator.cpp.o.d"
  "CMakeFiles/tessaly_engine_anim.dir/engine/anim/animator_controller.cpp.o"
  "CMakeFiles/tessaly_engine_anim.dir/engine/anim/animator_controller.cpp.o.d"
  "CMakeFiles/tessaly_engine_anim.dir/engine/anim/particle_system.cpp.o"
  "CMakeFiles/tessaly_engine_anim.dir/engine/anim/particle_system.cpp.o.d"
  "libtessaly_engine_anim.a"
  "libtessaly_engine_anim.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tessaly_engine_anim.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
