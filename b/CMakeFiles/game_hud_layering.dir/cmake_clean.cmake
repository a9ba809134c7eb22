file(REMOVE_RECURSE
  "CMakeFiles/game_hud_layering"
  "layering/game_hud.ok"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/game_hud_layering.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
