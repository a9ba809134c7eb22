file(REMOVE_RECURSE
  "CMakeFiles/engine_video_ffmpeg.dir/engine/media/video_decoder_ffmpeg.cpp.o"
  "CMakeFiles/engine_video_ffmpeg.dir/engine/media/video_decoder_ffmpeg.cpp.o.d"
  "engine_video_ffmpeg.pdb"
  "engine_video_ffmpeg.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/engine_video_ffmpeg.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
