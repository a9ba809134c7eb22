file(REMOVE_RECURSE
  "CMakeFiles/test_sdk_analytics.dir/sdk/analytics/analytics_dispatch_test.cpp.o"
  "CMakeFiles/test_sdk_analytics.dir/sdk/analytics/analytics_dispatch_test.cpp.o.d"
  "CMakeFiles/test_sdk_analytics.dir/sdk/analytics/analytics_events_test.cpp.o"
  "CMakeFiles/test_sdk_analytics.dir/sdk/analytics/analytics_events_test.cpp.o.d"
  "test_sdk_analytics"
  "test_sdk_analytics.pdb"
  "test_sdk_analytics[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_sdk_analytics.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
