file(REMOVE_RECURSE
  "CMakeFiles/test_sdk_presentation.dir/sdk/presentation/menu_test.cpp.o"
  "CMakeFiles/test_sdk_presentation.dir/sdk/presentation/menu_test.cpp.o.d"
  "CMakeFiles/test_sdk_presentation.dir/sdk/presentation/pool_physics_test.cpp.o"
  "CMakeFiles/test_sdk_presentation.dir/sdk/presentation/pool_physics_test.cpp.o.d"
  "CMakeFiles/test_sdk_presentation.dir/sdk/presentation/sound_haptics_test.cpp.o"
  "CMakeFiles/test_sdk_presentation.dir/sdk/presentation/sound_haptics_test.cpp.o.d"
  "CMakeFiles/test_sdk_presentation.dir/sdk/presentation/splash_loader_test.cpp.o"
  "CMakeFiles/test_sdk_presentation.dir/sdk/presentation/splash_loader_test.cpp.o.d"
  "CMakeFiles/test_sdk_presentation.dir/sdk/presentation/widgets_test.cpp.o"
  "CMakeFiles/test_sdk_presentation.dir/sdk/presentation/widgets_test.cpp.o.d"
  "test_sdk_presentation"
  "test_sdk_presentation.pdb"
  "test_sdk_presentation[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_sdk_presentation.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
