
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/tests/app/analytics_upload_test.cpp" "tests/CMakeFiles/test_app.dir/app/analytics_upload_test.cpp.o" "gcc" "tests/CMakeFiles/test_app.dir/app/analytics_upload_test.cpp.o.d"
  "/work/wt/package/tests/app/config_overrides_test.cpp" "tests/CMakeFiles/test_app.dir/app/config_overrides_test.cpp.o" "gcc" "tests/CMakeFiles/test_app.dir/app/config_overrides_test.cpp.o.d"
  "/work/wt/package/tests/app/content_test.cpp" "tests/CMakeFiles/test_app.dir/app/content_test.cpp.o" "gcc" "tests/CMakeFiles/test_app.dir/app/content_test.cpp.o.d"
  "/work/wt/package/tests/app/data_folder_test.cpp" "tests/CMakeFiles/test_app.dir/app/data_folder_test.cpp.o" "gcc" "tests/CMakeFiles/test_app.dir/app/data_folder_test.cpp.o.d"
  "/work/wt/package/tests/app/duel_headless_test.cpp" "tests/CMakeFiles/test_app.dir/app/duel_headless_test.cpp.o" "gcc" "tests/CMakeFiles/test_app.dir/app/duel_headless_test.cpp.o.d"
  "/work/wt/package/tests/app/frames_test.cpp" "tests/CMakeFiles/test_app.dir/app/frames_test.cpp.o" "gcc" "tests/CMakeFiles/test_app.dir/app/frames_test.cpp.o.d"
  "/work/wt/package/tests/app/game_start_content_test.cpp" "tests/CMakeFiles/test_app.dir/app/game_start_content_test.cpp.o" "gcc" "tests/CMakeFiles/test_app.dir/app/game_start_content_test.cpp.o.d"
  "/work/wt/package/tests/app/remote_config_test.cpp" "tests/CMakeFiles/test_app.dir/app/remote_config_test.cpp.o" "gcc" "tests/CMakeFiles/test_app.dir/app/remote_config_test.cpp.o.d"
  "/work/wt/package/tests/app/screen_fit_test.cpp" "tests/CMakeFiles/test_app.dir/app/screen_fit_test.cpp.o" "gcc" "tests/CMakeFiles/test_app.dir/app/screen_fit_test.cpp.o.d"
  "/work/wt/package/tests/app/sound_cues_test.cpp" "tests/CMakeFiles/test_app.dir/app/sound_cues_test.cpp.o" "gcc" "tests/CMakeFiles/test_app.dir/app/sound_cues_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/tests/CMakeFiles/test_support.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/game_automation.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/game_scenes.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/game_duel.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/game_hud.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_framework.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_monetisation.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_presentation.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_util.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_analytics.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_remote.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_storage.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_base.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_services.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_tween.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_media.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_physics.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_audio.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_glfw.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_gl.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_render.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_ui.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_anim.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
