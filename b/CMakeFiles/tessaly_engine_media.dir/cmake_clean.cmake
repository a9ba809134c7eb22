file(REMOVE_RECURSE
  "CMakeFiles/tessaly_engine_media.dir/engine/media/base64.cpp.o"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/base64.cpp.o.d"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/file_io.cpp.o"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/file_io.cpp.o.d"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/http.cpp.o"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/http.cpp.o.d"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/http_date.cpp.o"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/http_date.cpp.o.d"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/http_transport_native.cpp.o"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/http_transport_native.cpp.o.d"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/module_loader.cpp.o"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/module_loader.cpp.o.d"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/mp4_info.cpp.o"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/mp4_info.cpp.o.d"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/video_clip.cpp.o"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/video_clip.cpp.o.d"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/video_decoder.cpp.o"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/video_decoder.cpp.o.d"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/video_player.cpp.o"
  "CMakeFiles/tessaly_engine_media.dir/engine/media/video_player.cpp.o.d"
  "libtessaly_engine_media.a"
  "libtessaly_engine_media.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tessaly_engine_media.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
