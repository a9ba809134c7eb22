file(REMOVE_RECURSE
  "CMakeFiles/game_automation.dir/game/automation/autoplay_bot.cpp.o"
  "CMakeFiles/game_automation.dir/game/automation/autoplay_bot.cpp.o.d"
  "CMakeFiles/game_automation.dir/game/automation/autoplay_plan.cpp.o"
  "CMakeFiles/game_automation.dir/game/automation/autoplay_plan.cpp.o.d"
  "CMakeFiles/game_automation.dir/game/automation/game_tracer.cpp.o"
  "CMakeFiles/game_automation.dir/game/automation/game_tracer.cpp.o.d"
  "CMakeFiles/game_automation.dir/game/automation/headless_run.cpp.o"
  "CMakeFiles/game_automation.dir/game/automation/headless_run.cpp.o.d"
  "libgame_automation.a"
  "libgame_automation.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/game_automation.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
