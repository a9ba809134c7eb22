file(REMOVE_RECURSE
  "CMakeFiles/tessaly_sdk_framework.dir/sdk/framework/game_manager_base.cpp.o"
  "CMakeFiles/tessaly_sdk_framework.dir/sdk/framework/game_manager_base.cpp.o.d"
  "CMakeFiles/tessaly_sdk_framework.dir/sdk/framework/managers.cpp.o"
  "CMakeFiles/tessaly_sdk_framework.dir/sdk/framework/managers.cpp.o.d"
  "libtessaly_sdk_framework.a"
  "libtessaly_sdk_framework.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tessaly_sdk_framework.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
