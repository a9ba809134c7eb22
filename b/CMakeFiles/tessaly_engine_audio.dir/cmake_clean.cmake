file(REMOVE_RECURSE
  "CMakeFiles/tessaly_engine_audio.dir/engine/audio/audio.cpp.o"
  "CMakeFiles/tessaly_engine_audio.dir/engine/audio/audio.cpp.o.d"
  "CMakeFiles/tessaly_engine_audio.dir/engine/audio/audio_clip.cpp.o"
  "CMakeFiles/tessaly_engine_audio.dir/engine/audio/audio_clip.cpp.o.d"
  "CMakeFiles/tessaly_engine_audio.dir/engine/audio/audio_source.cpp.o"
  "CMakeFiles/tessaly_engine_audio.dir/engine/audio/audio_source.cpp.o.d"
  "CMakeFiles/tessaly_engine_audio.dir/engine/audio/openal_output.cpp.o"
  "CMakeFiles/tessaly_engine_audio.dir/engine/audio/openal_output.cpp.o.d"
  "CMakeFiles/tessaly_engine_audio.dir/engine/audio/synth.cpp.o"
  "CMakeFiles/tessaly_engine_audio.dir/engine/audio/synth.cpp.o.d"
  "CMakeFiles/tessaly_engine_audio.dir/engine/audio/wav.cpp.o"
  "CMakeFiles/tessaly_engine_audio.dir/engine/audio/wav.cpp.o.d"
  "libtessaly_engine_audio.a"
  "libtessaly_engine_audio.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tessaly_engine_audio.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
