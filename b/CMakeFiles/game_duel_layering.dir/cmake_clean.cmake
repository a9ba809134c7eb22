file(REMOVE_RECURSE
  "CMakeFiles/game_duel_layering"
  "layering/game_duel.ok"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/game_duel_layering.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
