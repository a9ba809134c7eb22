file(REMOVE_RECURSE
  "CMakeFiles/tessaly_engine_glfw_layering"
  "layering/tessaly_engine_glfw.ok"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/tessaly_engine_glfw_layering.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
