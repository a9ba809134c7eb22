file(REMOVE_RECURSE
  "CMakeFiles/bench_analytics.dir/bench_analytics.cpp.o"
  "CMakeFiles/bench_analytics.dir/bench_analytics.cpp.o.d"
  "bench_analytics"
  "bench_analytics.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_analytics.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
