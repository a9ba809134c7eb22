file(REMOVE_RECURSE
  "CMakeFiles/test_engine_audio.dir/engine/audio/audio_clip_test.cpp.o"
  "CMakeFiles/test_engine_audio.dir/engine/audio/audio_clip_test.cpp.o.d"
  "CMakeFiles/test_engine_audio.dir/engine/audio/audio_device_test.cpp.o"
  "CMakeFiles/test_engine_audio.dir/engine/audio/audio_device_test.cpp.o.d"
  "CMakeFiles/test_engine_audio.dir/engine/audio/audio_library_output_test.cpp.o"
  "CMakeFiles/test_engine_audio.dir/engine/audio/audio_library_output_test.cpp.o.d"
  "CMakeFiles/test_engine_audio.dir/engine/audio/audio_source_test.cpp.o"
  "CMakeFiles/test_engine_audio.dir/engine/audio/audio_source_test.cpp.o.d"
  "CMakeFiles/test_engine_audio.dir/engine/audio/wav_test.cpp.o"
  "CMakeFiles/test_engine_audio.dir/engine/audio/wav_test.cpp.o.d"
  "test_engine_audio"
  "test_engine_audio.pdb"
  "test_engine_audio[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_engine_audio.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
