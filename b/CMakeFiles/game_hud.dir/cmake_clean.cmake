file(REMOVE_RECURSE
  "CMakeFiles/game_hud.dir/game/hud/money_bill_ui.cpp.o"
  "CMakeFiles/game_hud.dir/game/hud/money_bill_ui.cpp.o.d"
  "CMakeFiles/game_hud.dir/game/hud/money_stack.cpp.o"
  "CMakeFiles/game_hud.dir/game/hud/money_stack.cpp.o.d"
  "CMakeFiles/game_hud.dir/game/hud/ui_manager.cpp.o"
  "CMakeFiles/game_hud.dir/game/hud/ui_manager.cpp.o.d"
  "libgame_hud.a"
  "libgame_hud.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/game_hud.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
