file(REMOVE_RECURSE
  "CMakeFiles/bench_tween.dir/bench_tween.cpp.o"
  "CMakeFiles/bench_tween.dir/bench_tween.cpp.o.d"
  "bench_tween"
  "bench_tween.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_tween.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
