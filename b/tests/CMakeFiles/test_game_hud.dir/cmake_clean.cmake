file(REMOVE_RECURSE
  "CMakeFiles/test_game_hud.dir/game/hud/ui_manager_test.cpp.o"
  "CMakeFiles/test_game_hud.dir/game/hud/ui_manager_test.cpp.o.d"
  "test_game_hud"
  "test_game_hud.pdb"
  "test_game_hud[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_game_hud.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
