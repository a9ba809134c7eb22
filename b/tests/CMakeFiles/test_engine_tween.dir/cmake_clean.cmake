file(REMOVE_RECURSE
  "CMakeFiles/test_engine_tween.dir/engine/tween/path_ease_test.cpp.o"
  "CMakeFiles/test_engine_tween.dir/engine/tween/path_ease_test.cpp.o.d"
  "CMakeFiles/test_engine_tween.dir/engine/tween/sequence_test.cpp.o"
  "CMakeFiles/test_engine_tween.dir/engine/tween/sequence_test.cpp.o.d"
  "CMakeFiles/test_engine_tween.dir/engine/tween/tween_poses_test.cpp.o"
  "CMakeFiles/test_engine_tween.dir/engine/tween/tween_poses_test.cpp.o.d"
  "CMakeFiles/test_engine_tween.dir/engine/tween/tween_step_test.cpp.o"
  "CMakeFiles/test_engine_tween.dir/engine/tween/tween_step_test.cpp.o.d"
  "CMakeFiles/test_engine_tween.dir/engine/tween/tweens_test.cpp.o"
  "CMakeFiles/test_engine_tween.dir/engine/tween/tweens_test.cpp.o.d"
  "CMakeFiles/test_engine_tween.dir/engine/tween/ui_tweens_test.cpp.o"
  "CMakeFiles/test_engine_tween.dir/engine/tween/ui_tweens_test.cpp.o.d"
  "test_engine_tween"
  "test_engine_tween.pdb"
  "test_engine_tween[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_engine_tween.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
