file(REMOVE_RECURSE
  "CMakeFiles/duel.dir/app/duel/frame_writer.cpp.o"
  "CMakeFiles/duel.dir/app/duel/frame_writer.cpp.o.d"
  "CMakeFiles/duel.dir/app/duel/headless_session.cpp.o"
  "CMakeFiles/duel.dir/app/duel/headless_session.cpp.o.d"
  "CMakeFiles/duel.dir/app/duel/main.cpp.o"
  "CMakeFiles/duel.dir/app/duel/main.cpp.o.d"
  "CMakeFiles/duel.dir/app/duel/prefs_command.cpp.o"
  "CMakeFiles/duel.dir/app/duel/prefs_command.cpp.o.d"
  "CMakeFiles/duel.dir/app/duel/queue_command.cpp.o"
  "CMakeFiles/duel.dir/app/duel/queue_command.cpp.o.d"
  "CMakeFiles/duel.dir/app/duel/window_mode.cpp.o"
  "CMakeFiles/duel.dir/app/duel/window_mode.cpp.o.d"
  "duel"
  "duel.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/duel.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
