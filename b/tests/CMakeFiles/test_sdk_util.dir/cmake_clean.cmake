file(REMOVE_RECURSE
  "CMakeFiles/test_sdk_util.dir/sdk/util/extension_methods_test.cpp.o"
  "CMakeFiles/test_sdk_util.dir/sdk/util/extension_methods_test.cpp.o.d"
  "CMakeFiles/test_sdk_util.dir/sdk/util/utils_test.cpp.o"
  "CMakeFiles/test_sdk_util.dir/sdk/util/utils_test.cpp.o.d"
  "test_sdk_util"
  "test_sdk_util.pdb"
  "test_sdk_util[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_sdk_util.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
