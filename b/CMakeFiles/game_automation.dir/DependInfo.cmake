
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/game/automation/autoplay_bot.cpp" "CMakeFiles/game_automation.dir/game/automation/autoplay_bot.cpp.o" "gcc" "CMakeFiles/game_automation.dir/game/automation/autoplay_bot.cpp.o.d"
  "/work/wt/package/game/automation/autoplay_plan.cpp" "CMakeFiles/game_automation.dir/game/automation/autoplay_plan.cpp.o" "gcc" "CMakeFiles/game_automation.dir/game/automation/autoplay_plan.cpp.o.d"
  "/work/wt/package/game/automation/game_tracer.cpp" "CMakeFiles/game_automation.dir/game/automation/game_tracer.cpp.o" "gcc" "CMakeFiles/game_automation.dir/game/automation/game_tracer.cpp.o.d"
  "/work/wt/package/game/automation/headless_run.cpp" "CMakeFiles/game_automation.dir/game/automation/headless_run.cpp.o" "gcc" "CMakeFiles/game_automation.dir/game/automation/headless_run.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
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
