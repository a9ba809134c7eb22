file(REMOVE_RECURSE
  "CMakeFiles/tessaly_sdk_analytics_layering"
  "layering/tessaly_sdk_analytics.ok"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/tessaly_sdk_analytics_layering.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
