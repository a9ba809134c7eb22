file(REMOVE_RECURSE
  "CMakeFiles/tessaly_sdk_base.dir/sdk/base/asset_fields.cpp.o"
  "CMakeFiles/tessaly_sdk_base.dir/sdk/base/asset_fields.cpp.o.d"
  "CMakeFiles/tessaly_sdk_base.dir/sdk/base/exception_log.cpp.o"
  "CMakeFiles/tessaly_sdk_base.dir/sdk/base/exception_log.cpp.o.d"
  "CMakeFiles/tessaly_sdk_base.dir/sdk/base/game_config.cpp.o"
  "CMakeFiles/tessaly_sdk_base.dir/sdk/base/game_config.cpp.o.d"
  "CMakeFiles/tessaly_sdk_base.dir/sdk/base/game_settings.cpp.o"
  "CMakeFiles/tessaly_sdk_base.dir/sdk/base/game_settings.cpp.o.d"
  "CMakeFiles/tessaly_sdk_base.dir/sdk/base/persistent_object_guard.cpp.o"
  "CMakeFiles/tessaly_sdk_base.dir/sdk/base/persistent_object_guard.cpp.o.d"
  "libtessaly_sdk_base.a"
  "libtessaly_sdk_base.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tessaly_sdk_base.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
