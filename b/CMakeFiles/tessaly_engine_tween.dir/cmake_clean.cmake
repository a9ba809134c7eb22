file(REMOVE_RECURSE
  "CMakeFiles/tessaly_engine_tween.dir/engine/tween/ease.cpp.o"
  "CMakeFiles/tessaly_engine_tween.dir/engine/tween/ease.cpp.o.d"
  "CMakeFiles/tessaly_engine_tween.dir/engine/tween/path.cpp.o"
  "CMakeFiles/tessaly_engine_tween.dir/engine/tween/path.cpp.o.d"
  "CMakeFiles/tessaly_engine_tween.dir/engine/tween/tweens.cpp.o"
  "CMakeFiles/tessaly_engine_tween.dir/engine/tween/tweens.cpp.o.d"
  "CMakeFiles/tessaly_engine_tween.dir/engine/tween/ui_tweens.cpp.o"
  "CMakeFiles/tessaly_engine_tween.dir/engine/tween/ui_tweens.cpp.o.d"
  "libtessaly_engine_tween.a"
  "libtessaly_engine_tween.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tessaly_engine_tween.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
