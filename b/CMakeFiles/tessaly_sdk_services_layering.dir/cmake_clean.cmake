file(REMOVE_RECURSE
  "CMakeFiles/tessaly_sdk_services_layering"
  "layering/tessaly_sdk_services.ok"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/tessaly_sdk_services_layering.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
