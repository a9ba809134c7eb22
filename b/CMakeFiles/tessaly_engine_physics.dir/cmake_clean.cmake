file(REMOVE_RECURSE
  "CMakeFiles/tessaly_engine_physics.dir/engine/physics/collider.cpp.o"
  "CMakeFiles/tessaly_engine_physics.dir/engine/physics/collider.cpp.o.d"
  "CMakeFiles/tessaly_engine_physics.dir/engine/physics/joint.cpp.o"
  "CMakeFiles/tessaly_engine_physics.dir/engine/physics/joint.cpp.o.d"
  "CMakeFiles/tessaly_engine_physics.dir/engine/physics/physics.cpp.o"
  "CMakeFiles/tessaly_engine_physics.dir/engine/physics/physics.cpp.o.d"
  "CMakeFiles/tessaly_engine_physics.dir/engine/physics/physics_impl.cpp.o"
  "CMakeFiles/tessaly_engine_physics.dir/engine/physics/physics_impl.cpp.o.d"
  "CMakeFiles/tessaly_engine_physics.dir/engine/physics/ragdoll.cpp.o"
  "CMakeFiles/tessaly_engine_physics.dir/engine/physics/ragdoll.cpp.o.d"
  "CMakeFiles/tessaly_engine_physics.dir/engine/physics/rigidbody.cpp.o"
  "CMakeFiles/tessaly_engine_physics.dir/engine/physics/rigidbody.cpp.o.d"
  "libtessaly_engine_physics.a"
  "libtessaly_engine_physics.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tessaly_engine_physics.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
