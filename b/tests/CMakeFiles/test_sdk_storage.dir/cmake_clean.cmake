file(REMOVE_RECURSE
  "CMakeFiles/test_sdk_storage.dir/sdk/storage/date_time_test.cpp.o"
  "CMakeFiles/test_sdk_storage.dir/sdk/storage/date_time_test.cpp.o.d"
  "CMakeFiles/test_sdk_storage.dir/sdk/storage/storage_manager_test.cpp.o"
  "CMakeFiles/test_sdk_storage.dir/sdk/storage/storage_manager_test.cpp.o.d"
  "test_sdk_storage"
  "test_sdk_storage.pdb"
  "test_sdk_storage[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_sdk_storage.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
