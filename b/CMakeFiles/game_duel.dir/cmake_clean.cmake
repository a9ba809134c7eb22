file(REMOVE_RECURSE
  "CMakeFiles/game_duel.dir/game/duel/animation_trigger.cpp.o"
  "CMakeFiles/game_duel.dir/game/duel/animation_trigger.cpp.o.d"
  "CMakeFiles/game_duel.dir/game/duel/bullet_script.cpp.o"
  "CMakeFiles/game_duel.dir/game/duel/bullet_script.cpp.o.d"
  "CMakeFiles/game_duel.dir/game/duel/bullets.cpp.o"
  "CMakeFiles/game_duel.dir/game/duel/bullets.cpp.o.d"
  "CMakeFiles/game_duel.dir/game/duel/collision_detector.cpp.o"
  "CMakeFiles/game_duel.dir/game/duel/collision_detector.cpp.o.d"
  "CMakeFiles/game_duel.dir/game/duel/cylender_rotator.cpp.o"
  "CMakeFiles/game_duel.dir/game/duel/cylender_rotator.cpp.o.d"
  "CMakeFiles/game_duel.dir/game/duel/cylender_rotator_2d.cpp.o"
  "CMakeFiles/game_duel.dir/game/duel/cylender_rotator_2d.cpp.o.d"
  "CMakeFiles/game_duel.dir/game/duel/game_manager.cpp.o"
  "CMakeFiles/game_duel.dir/game/duel/game_manager.cpp.o.d"
  "CMakeFiles/game_duel.dir/game/duel/hud_manager.cpp.o"
  "CMakeFiles/game_duel.dir/game/duel/hud_manager.cpp.o.d"
  "CMakeFiles/game_duel.dir/game/duel/input_manager.cpp.o"
  "CMakeFiles/game_duel.dir/game/duel/input_manager.cpp.o.d"
  "CMakeFiles/game_duel.dir/game/duel/player_controller.cpp.o"
  "CMakeFiles/game_duel.dir/game/duel/player_controller.cpp.o.d"
  "CMakeFiles/game_duel.dir/game/duel/ragdoll_controller.cpp.o"
  "CMakeFiles/game_duel.dir/game/duel/ragdoll_controller.cpp.o.d"
  "CMakeFiles/game_duel.dir/game/duel/select_random_skin.cpp.o"
  "CMakeFiles/game_duel.dir/game/duel/select_random_skin.cpp.o.d"
  "CMakeFiles/game_duel.dir/game/duel/triggered_by_animation.cpp.o"
  "CMakeFiles/game_duel.dir/game/duel/triggered_by_animation.cpp.o.d"
  "CMakeFiles/game_duel.dir/game/duel/weight_controller.cpp.o"
  "CMakeFiles/game_duel.dir/game/duel/weight_controller.cpp.o.d"
  "libgame_duel.a"
  "libgame_duel.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/game_duel.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
