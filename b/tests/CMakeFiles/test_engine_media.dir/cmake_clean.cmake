file(REMOVE_RECURSE
  "CMakeFiles/test_engine_media.dir/engine/media/base64_test.cpp.o"
  "CMakeFiles/test_engine_media.dir/engine/media/base64_test.cpp.o.d"
  "CMakeFiles/test_engine_media.dir/engine/media/file_io_test.cpp.o"
  "CMakeFiles/test_engine_media.dir/engine/media/file_io_test.cpp.o.d"
  "CMakeFiles/test_engine_media.dir/engine/media/http_date_test.cpp.o"
  "CMakeFiles/test_engine_media.dir/engine/media/http_date_test.cpp.o.d"
  "CMakeFiles/test_engine_media.dir/engine/media/http_test.cpp.o"
  "CMakeFiles/test_engine_media.dir/engine/media/http_test.cpp.o.d"
  "CMakeFiles/test_engine_media.dir/engine/media/loadable_modules_test.cpp.o"
  "CMakeFiles/test_engine_media.dir/engine/media/loadable_modules_test.cpp.o.d"
  "CMakeFiles/test_engine_media.dir/engine/media/mp4_info_test.cpp.o"
  "CMakeFiles/test_engine_media.dir/engine/media/mp4_info_test.cpp.o.d"
  "CMakeFiles/test_engine_media.dir/engine/media/video_player_test.cpp.o"
  "CMakeFiles/test_engine_media.dir/engine/media/video_player_test.cpp.o.d"
  "test_engine_media"
  "test_engine_media.pdb"
  "test_engine_media[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_engine_media.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
