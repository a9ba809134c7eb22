file(REMOVE_RECURSE
  "CMakeFiles/tessaly_engine_core_layering"
  "layering/tessaly_engine_core.ok"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/tessaly_engine_core_layering.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
