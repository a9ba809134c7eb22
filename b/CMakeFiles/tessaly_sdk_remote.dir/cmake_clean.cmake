file(REMOVE_RECURSE
  "CMakeFiles/tessaly_sdk_remote.dir/sdk/remote/firebase_remote_config.cpp.o"
  "CMakeFiles/tessaly_sdk_remote.dir/sdk/remote/firebase_remote_config.cpp.o.d"
  "CMakeFiles/tessaly_sdk_remote.dir/sdk/remote/firebase_remote_value.cpp.o"
  "CMakeFiles/tessaly_sdk_remote.dir/sdk/remote/firebase_remote_value.cpp.o.d"
  "CMakeFiles/tessaly_sdk_remote.dir/sdk/remote/game_data_remote_settings_base.cpp.o"
  "CMakeFiles/tessaly_sdk_remote.dir/sdk/remote/game_data_remote_settings_base.cpp.o.d"
  "CMakeFiles/tessaly_sdk_remote.dir/sdk/remote/remote_settings_manager.cpp.o"
  "CMakeFiles/tessaly_sdk_remote.dir/sdk/remote/remote_settings_manager.cpp.o.d"
  "libtessaly_sdk_remote.a"
  "libtessaly_sdk_remote.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tessaly_sdk_remote.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
