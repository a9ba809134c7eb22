file(REMOVE_RECURSE
  "CMakeFiles/game_scenes_layering"
  "layering/game_scenes.ok"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/game_scenes_layering.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
