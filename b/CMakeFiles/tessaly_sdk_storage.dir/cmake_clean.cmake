file(REMOVE_RECURSE
  "CMakeFiles/tessaly_sdk_storage.dir/sdk/storage/date_time.cpp.o"
  "CMakeFiles/tessaly_sdk_storage.dir/sdk/storage/date_time.cpp.o.d"
  "CMakeFiles/tessaly_sdk_storage.dir/sdk/storage/local_clock.cpp.o"
  "CMakeFiles/tessaly_sdk_storage.dir/sdk/storage/local_clock.cpp.o.d"
  "CMakeFiles/tessaly_sdk_storage.dir/sdk/storage/storage_manager.cpp.o"
  "CMakeFiles/tessaly_sdk_storage.dir/sdk/storage/storage_manager.cpp.o.d"
  "CMakeFiles/tessaly_sdk_storage.dir/sdk/storage/storage_manager_base.cpp.o"
  "CMakeFiles/tessaly_sdk_storage.dir/sdk/storage/storage_manager_base.cpp.o.d"
  "CMakeFiles/tessaly_sdk_storage.dir/sdk/storage/stored_bool.cpp.o"
  "CMakeFiles/tessaly_sdk_storage.dir/sdk/storage/stored_bool.cpp.o.d"
  "libtessaly_sdk_storage.a"
  "libtessaly_sdk_storage.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tessaly_sdk_storage.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
