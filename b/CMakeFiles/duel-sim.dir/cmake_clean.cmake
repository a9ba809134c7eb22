file(REMOVE_RECURSE
  "CMakeFiles/duel-sim.dir/app/duel-sim/chart.cpp.o"
  "CMakeFiles/duel-sim.dir/app/duel-sim/chart.cpp.o.d"
  "CMakeFiles/duel-sim.dir/app/duel-sim/level_observer.cpp.o"
  "CMakeFiles/duel-sim.dir/app/duel-sim/level_observer.cpp.o.d"
  "CMakeFiles/duel-sim.dir/app/duel-sim/main.cpp.o"
  "CMakeFiles/duel-sim.dir/app/duel-sim/main.cpp.o.d"
  "CMakeFiles/duel-sim.dir/app/duel-sim/progress_bar.cpp.o"
  "CMakeFiles/duel-sim.dir/app/duel-sim/progress_bar.cpp.o.d"
  "CMakeFiles/duel-sim.dir/app/duel-sim/report.cpp.o"
  "CMakeFiles/duel-sim.dir/app/duel-sim/report.cpp.o.d"
  "CMakeFiles/duel-sim.dir/app/duel-sim/run_folder.cpp.o"
  "CMakeFiles/duel-sim.dir/app/duel-sim/run_folder.cpp.o.d"
  "CMakeFiles/duel-sim.dir/app/duel-sim/sim_part.cpp.o"
  "CMakeFiles/duel-sim.dir/app/duel-sim/sim_part.cpp.o.d"
  "CMakeFiles/duel-sim.dir/app/duel-sim/sim_runner.cpp.o"
  "CMakeFiles/duel-sim.dir/app/duel-sim/sim_runner.cpp.o.d"
  "duel-sim"
  "duel-sim.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/duel-sim.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
