file(REMOVE_RECURSE
  "CMakeFiles/test_sdk_framework.dir/sdk/framework/assets_test.cpp.o"
  "CMakeFiles/test_sdk_framework.dir/sdk/framework/assets_test.cpp.o.d"
  "CMakeFiles/test_sdk_framework.dir/sdk/framework/game_manager_test.cpp.o"
  "CMakeFiles/test_sdk_framework.dir/sdk/framework/game_manager_test.cpp.o.d"
  "CMakeFiles/test_sdk_framework.dir/sdk/framework/managers_test.cpp.o"
  "CMakeFiles/test_sdk_framework.dir/sdk/framework/managers_test.cpp.o.d"
  "CMakeFiles/test_sdk_framework.dir/sdk/framework/singleton_test.cpp.o"
  "CMakeFiles/test_sdk_framework.dir/sdk/framework/singleton_test.cpp.o.d"
  "test_sdk_framework"
  "test_sdk_framework.pdb"
  "test_sdk_framework[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_sdk_framework.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
