
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/game/duel/animation_trigger.cpp" "CMakeFiles/game_duel.dir/game/duel/animation_trigger.cpp.o" "gcc" "CMakeFiles/game_duel.dir/game/duel/animation_trigger.cpp.o.d"
  "/work/wt/package/game/duel/bullet_script.cpp" "CMakeFiles/game_duel.dir/game/duel/bullet_script.cpp.o" "gcc" "CMakeFiles/game_duel.dir/game/duel/bullet_script.cpp.o.d"
  "/work/wt/package/game/duel/bullets.cpp" "CMakeFiles/game_duel.dir/game/duel/bullets.cpp.o" "gcc" "CMakeFiles/game_duel.dir/game/duel/bullets.cpp.o.d"
  "/work/wt/package/game/duel/collision_detector.cpp" "CMakeFiles/game_duel.dir/game/duel/collision_detector.cpp.o" "gcc" "CMakeFiles/game_duel.dir/game/duel/collision_detector.cpp.o.d"
  "/work/wt/package/game/duel/cylender_rotator.cpp" "CMakeFiles/game_duel.dir/game/duel/cylender_rotator.cpp.o" "gcc" "CMakeFiles/game_duel.dir/game/duel/cylender_rotator.cpp.o.d"
  "/work/wt/package/game/duel/cylender_rotator_2d.cpp" "CMakeFiles/game_duel.dir/game/duel/cylender_rotator_2d.cpp.o" "gcc" "CMakeFiles/game_duel.dir/game/duel/cylender_rotator_2d.cpp.o.d"
  "/work/wt/package/game/duel/game_manager.cpp" "CMakeFiles/game_duel.dir/game/duel/game_manager.cpp.o" "gcc" "CMakeFiles/game_duel.dir/game/duel/game_manager.cpp.o.d"
  "/work/wt/package/game/duel/hud_manager.cpp" "CMakeFiles/game_duel.dir/game/duel/hud_manager.cpp.o" "gcc" "CMakeFiles/game_duel.dir/game/duel/hud_manager.cpp.o.d"
  "/work/wt/package/game/duel/input_manager.cpp" "CMakeFiles/game_duel.dir/game/duel/input_manager.cpp.o" "gcc" "CMakeFiles/game_duel.dir/game/duel/input_manager.cpp.o.d"
  "/work/wt/package/game/duel/player_controller.cpp" "CMakeFiles/game_duel.dir/game/duel/player_controller.cpp.o" "gcc" "CMakeFiles/game_duel.dir/game/duel/player_controller.cpp.o.d"
  "/work/wt/package/game/duel/ragdoll_controller.cpp" "CMakeFiles/game_duel.dir/game/duel/ragdoll_controller.cpp.o" "gcc" "CMakeFiles/game_duel.dir/game/duel/ragdoll_controller.cpp.o.d"
  "/work/wt/package/game/duel/select_random_skin.cpp" "CMakeFiles/game_duel.dir/game/duel/select_random_skin.cpp.o" "gcc" "CMakeFiles/game_duel.dir/game/duel/select_random_skin.cpp.o.d"
  "/work/wt/package/game/duel/triggered_by_animation.cpp" "CMakeFiles/game_duel.dir/game/duel/triggered_by_animation.cpp.o" "gcc" "CMakeFiles/game_duel.dir/game/duel/triggered_by_animation.cpp.o.d"
  "/work/wt/package/game/duel/weight_controller.cpp" "CMakeFiles/game_duel.dir/game/duel/weight_controller.cpp.o" "gcc" "CMakeFiles/game_duel.dir/game/duel/weight_controller.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_framework.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/game_hud.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_monetisation.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_presentation.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_util.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_analytics.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_remote.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_storage.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_base.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_physics.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_tween.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_audio.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_render.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_anim.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_ui.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_services.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_media.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
