file(REMOVE_RECURSE
  "CMakeFiles/test_sdk_remote.dir/sdk/remote/remote_settings_manager_test.cpp.o"
  "CMakeFiles/test_sdk_remote.dir/sdk/remote/remote_settings_manager_test.cpp.o.d"
  "CMakeFiles/test_sdk_remote.dir/sdk/remote/remote_values_test.cpp.o"
  "CMakeFiles/test_sdk_remote.dir/sdk/remote/remote_values_test.cpp.o.d"
  "test_sdk_remote"
  "test_sdk_remote.pdb"
  "test_sdk_remote[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_sdk_remote.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
