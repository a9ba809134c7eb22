
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/game/hud/money_bill_ui.cpp" "CMakeFiles/game_hud.dir/game/hud/money_bill_ui.cpp.o" "gcc" "CMakeFiles/game_hud.dir/game/hud/money_bill_ui.cpp.o.d"
  "/work/wt/package/game/hud/money_stack.cpp" "CMakeFiles/game_hud.dir/game/hud/money_stack.cpp.o" "gcc" "CMakeFiles/game_hud.dir/game/hud/money_stack.cpp.o.d"
  "/work/wt/package/game/hud/ui_manager.cpp" "CMakeFiles/game_hud.dir/game/hud/ui_manager.cpp.o" "gcc" "CMakeFiles/game_hud.dir/game/hud/ui_manager.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_framework.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/game_duel.dir/DependInfo.cmake"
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
