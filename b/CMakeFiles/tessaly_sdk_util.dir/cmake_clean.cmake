file(REMOVE_RECURSE
  "CMakeFiles/tessaly_sdk_util.dir/sdk/util/extension_methods.cpp.o"
  "CMakeFiles/tessaly_sdk_util.dir/sdk/util/extension_methods.cpp.o.d"
  "CMakeFiles/tessaly_sdk_util.dir/sdk/util/layers.cpp.o"
  "CMakeFiles/tessaly_sdk_util.dir/sdk/util/layers.cpp.o.d"
  "CMakeFiles/tessaly_sdk_util.dir/sdk/util/type_name.cpp.o"
  "CMakeFiles/tessaly_sdk_util.dir/sdk/util/type_name.cpp.o.d"
  "CMakeFiles/tessaly_sdk_util.dir/sdk/util/utils.cpp.o"
  "CMakeFiles/tessaly_sdk_util.dir/sdk/util/utils.cpp.o.d"
  "libtessaly_sdk_util.a"
  "libtessaly_sdk_util.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tessaly_sdk_util.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
