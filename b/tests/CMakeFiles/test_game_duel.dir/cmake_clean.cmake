file(REMOVE_RECURSE
  "CMakeFiles/test_game_duel.dir/game/duel/cylender_rotator_2d_test.cpp.o"
  "CMakeFiles/test_game_duel.dir/game/duel/cylender_rotator_2d_test.cpp.o.d"
  "CMakeFiles/test_game_duel.dir/game/duel/dressing_test.cpp.o"
  "CMakeFiles/test_game_duel.dir/game/duel/dressing_test.cpp.o.d"
  "CMakeFiles/test_game_duel.dir/game/duel/game_manager_test.cpp.o"
  "CMakeFiles/test_game_duel.dir/game/duel/game_manager_test.cpp.o.d"
  "CMakeFiles/test_game_duel.dir/game/duel/player_controller_test.cpp.o"
  "CMakeFiles/test_game_duel.dir/game/duel/player_controller_test.cpp.o.d"
  "test_game_duel"
  "test_game_duel.pdb"
  "test_game_duel[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_game_duel.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
