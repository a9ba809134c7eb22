file(REMOVE_RECURSE
  "CMakeFiles/test_sdk_services.dir/sdk/services/analytics_test.cpp.o"
  "CMakeFiles/test_sdk_services.dir/sdk/services/analytics_test.cpp.o.d"
  "CMakeFiles/test_sdk_services.dir/sdk/services/analytics_upload_test.cpp.o"
  "CMakeFiles/test_sdk_services.dir/sdk/services/analytics_upload_test.cpp.o.d"
  "CMakeFiles/test_sdk_services.dir/sdk/services/remote_config_test.cpp.o"
  "CMakeFiles/test_sdk_services.dir/sdk/services/remote_config_test.cpp.o.d"
  "test_sdk_services"
  "test_sdk_services.pdb"
  "test_sdk_services[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_sdk_services.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
