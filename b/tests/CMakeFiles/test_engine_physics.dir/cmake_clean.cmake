file(REMOVE_RECURSE
  "CMakeFiles/test_engine_physics.dir/engine/physics/contacts_test.cpp.o"
  "CMakeFiles/test_engine_physics.dir/engine/physics/contacts_test.cpp.o.d"
  "CMakeFiles/test_engine_physics.dir/engine/physics/queries_test.cpp.o"
  "CMakeFiles/test_engine_physics.dir/engine/physics/queries_test.cpp.o.d"
  "CMakeFiles/test_engine_physics.dir/engine/physics/ragdoll_test.cpp.o"
  "CMakeFiles/test_engine_physics.dir/engine/physics/ragdoll_test.cpp.o.d"
  "CMakeFiles/test_engine_physics.dir/engine/physics/rigidbody_test.cpp.o"
  "CMakeFiles/test_engine_physics.dir/engine/physics/rigidbody_test.cpp.o.d"
  "test_engine_physics"
  "test_engine_physics.pdb"
  "test_engine_physics[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_engine_physics.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
