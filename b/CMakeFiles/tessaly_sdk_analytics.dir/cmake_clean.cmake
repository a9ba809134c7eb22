file(REMOVE_RECURSE
  "CMakeFiles/tessaly_sdk_analytics.dir/sdk/analytics/analytics_manager_base.cpp.o"
  "CMakeFiles/tessaly_sdk_analytics.dir/sdk/analytics/analytics_manager_base.cpp.o.d"
  "CMakeFiles/tessaly_sdk_analytics.dir/sdk/analytics/google_analytics_v4.cpp.o"
  "CMakeFiles/tessaly_sdk_analytics.dir/sdk/analytics/google_analytics_v4.cpp.o.d"
  "CMakeFiles/tessaly_sdk_analytics.dir/sdk/analytics/kv.cpp.o"
  "CMakeFiles/tessaly_sdk_analytics.dir/sdk/analytics/kv.cpp.o.d"
  "libtessaly_sdk_analytics.a"
  "libtessaly_sdk_analytics.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tessaly_sdk_analytics.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
