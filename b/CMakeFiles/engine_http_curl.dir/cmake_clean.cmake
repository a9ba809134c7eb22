file(REMOVE_RECURSE
  "CMakeFiles/engine_http_curl.dir/engine/media/http_transport_curl.cpp.o"
  "CMakeFiles/engine_http_curl.dir/engine/media/http_transport_curl.cpp.o.d"
  "engine_http_curl.pdb"
  "engine_http_curl.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/engine_http_curl.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
