file(REMOVE_RECURSE
  "CMakeFiles/game_automation_layering"
  "layering/game_automation.ok"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/game_automation_layering.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
