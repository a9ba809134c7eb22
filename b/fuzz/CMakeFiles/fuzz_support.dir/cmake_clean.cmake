file(REMOVE_RECURSE
  "CMakeFiles/fuzz_support.dir/fuzz_support.cpp.o"
  "CMakeFiles/fuzz_support.dir/fuzz_support.cpp.o.d"
  "libfuzz_support.a"
  "libfuzz_support.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_support.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
