file(REMOVE_RECURSE
  "CMakeFiles/tessaly_engine_media_layering"
  "layering/tessaly_engine_media.ok"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/tessaly_engine_media_layering.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
