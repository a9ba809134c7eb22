file(REMOVE_RECURSE
  "CMakeFiles/test_app.dir/app/analytics_upload_test.cpp.o"
  "CMakeFiles/test_app.dir/app/analytics_upload_test.cpp.o.d"
  "CMakeFiles/test_app.dir/app/config_overrides_test.cpp.o"
  "CMakeFiles/test_app.dir/app/config_overrides_test.cpp.o.d"
  "CMakeFiles/test_app.dir/app/content_test.cpp.o"
  "CMakeFiles/test_app.dir/app/content_test.cpp.o.d"
  "CMakeFiles/test_app.dir/app/data_folder_test.cpp.o"
  "CMakeFiles/test_app.dir/app/data_folder_test.cpp.o.d"
  "CMakeFiles/test_app.dir/app/duel_headless_test.cpp.o"
  "CMakeFiles/test_app.dir/app/duel_headless_test.cpp.o.d"
  "CMakeFiles/test_app.dir/app/frames_test.cpp.o"
  "CMakeFiles/test_app.dir/app/frames_test.cpp.o.d"
  "CMakeFiles/test_app.dir/app/game_start_content_test.cpp.o"
  "CMakeFiles/test_app.dir/app/game_start_content_test.cpp.o.d"
  "CMakeFiles/test_app.dir/app/remote_config_test.cpp.o"
  "CMakeFiles/test_app.dir/app/remote_config_test.cpp.o.d"
  "CMakeFiles/test_app.dir/app/screen_fit_test.cpp.o"
  "CMakeFiles/test_app.dir/app/screen_fit_test.cpp.o.d"
  "CMakeFiles/test_app.dir/app/sound_cues_test.cpp.o"
  "CMakeFiles/test_app.dir/app/sound_cues_test.cpp.o.d"
  "test_app"
  "test_app.pdb"
  "test_app[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_app.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
