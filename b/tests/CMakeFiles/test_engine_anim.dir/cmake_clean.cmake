file(REMOVE_RECURSE
  "CMakeFiles/test_engine_anim.dir/engine/anim/animator_test.cpp.o"
  "CMakeFiles/test_engine_anim.dir/engine/anim/animator_test.cpp.o.d"
  "CMakeFiles/test_engine_anim.dir/engine/anim/particle_system_test.cpp.o"
  "CMakeFiles/test_engine_anim.dir/engine/anim/particle_system_test.cpp.o.d"
  "test_engine_anim"
  "test_engine_anim.pdb"
  "test_engine_anim[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_engine_anim.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
