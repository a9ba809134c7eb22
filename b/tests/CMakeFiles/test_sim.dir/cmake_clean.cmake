file(REMOVE_RECURSE
  "CMakeFiles/test_sim.dir/sim/sim_test.cpp.o"
  "CMakeFiles/test_sim.dir/sim/sim_test.cpp.o.d"
  "test_sim"
  "test_sim.pdb"
  "test_sim[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_sim.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
