
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/engine/audio/audio.cpp" "CMakeFiles/tessaly_engine_audio.dir/engine/audio/audio.cpp.o" "gcc" "CMakeFiles/tessaly_engine_audio.dir/engine/audio/audio.cpp.o.d"
  "/work/wt/package/engine/audio/audio_clip.cpp" "CMakeFiles/tessaly_engine_audio.dir/engine/audio/audio_clip.cpp.o" "gcc" "CMakeFiles/tessaly_engine_audio.dir/engine/audio/audio_clip.cpp.o.d"
  "/work/wt/package/engine/audio/audio_source.cpp" "CMakeFiles/tessaly_engine_audio.dir/engine/audio/audio_source.cpp.o" "gcc" "CMakeFiles/tessaly_engine_audio.dir/engine/audio/audio_source.cpp.o.d"
  "/work/wt/package/engine/audio/openal_output.cpp" "CMakeFiles/tessaly_engine_audio.dir/engine/audio/openal_output.cpp.o" "gcc" "CMakeFiles/tessaly_engine_audio.dir/engine/audio/openal_output.cpp.o.d"
  "/work/wt/package/engine/audio/synth.cpp" "CMakeFiles/tessaly_engine_audio.dir/engine/audio/synth.cpp.o" "gcc" "CMakeFiles/tessaly_engine_audio.dir/engine/audio/synth.cpp.o.d"
  "/work/wt/package/engine/audio/wav.cpp" "CMakeFiles/tessaly_engine_audio.dir/engine/audio/wav.cpp.o" "gcc" "CMakeFiles/tessaly_engine_audio.dir/engine/audio/wav.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
