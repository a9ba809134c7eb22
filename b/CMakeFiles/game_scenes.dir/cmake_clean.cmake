file(REMOVE_RECURSE
  "CMakeFiles/game_scenes.dir/game/scenes/animations.cpp.o"
  "CMakeFiles/game_scenes.dir/game/scenes/animations.cpp.o.d"
  "CMakeFiles/game_scenes.dir/game/scenes/game_scene.cpp.o"
  "CMakeFiles/game_scenes.dir/game/scenes/game_scene.cpp.o.d"
  "CMakeFiles/game_scenes.dir/game/scenes/hud.cpp.o"
  "CMakeFiles/game_scenes.dir/game/scenes/hud.cpp.o.d"
  "CMakeFiles/game_scenes.dir/game/scenes/palette.cpp.o"
  "CMakeFiles/game_scenes.dir/game/scenes/palette.cpp.o.d"
  "CMakeFiles/game_scenes.dir/game/scenes/scene_controls.cpp.o"
  "CMakeFiles/game_scenes.dir/game/scenes/scene_controls.cpp.o.d"
  "CMakeFiles/game_scenes.dir/game/scenes/scene_lookup.cpp.o"
  "CMakeFiles/game_scenes.dir/game/scenes/scene_lookup.cpp.o.d"
  "CMakeFiles/game_scenes.dir/game/scenes/sound_cues.cpp.o"
  "CMakeFiles/game_scenes.dir/game/scenes/sound_cues.cpp.o.d"
  "CMakeFiles/game_scenes.dir/game/scenes/start_scene.cpp.o"
  "CMakeFiles/game_scenes.dir/game/scenes/start_scene.cpp.o.d"
  "CMakeFiles/game_scenes.dir/game/scenes/tables.cpp.o"
  "CMakeFiles/game_scenes.dir/game/scenes/tables.cpp.o.d"
  "libgame_scenes.a"
  "libgame_scenes.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/game_scenes.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
