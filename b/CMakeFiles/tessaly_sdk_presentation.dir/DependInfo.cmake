
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/sdk/presentation/animated_widgets.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/animated_widgets.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/animated_widgets.cpp.o.d"
  "/work/wt/package/sdk/presentation/exploding_object_base.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/exploding_object_base.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/exploding_object_base.cpp.o.d"
  "/work/wt/package/sdk/presentation/extended_button.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/extended_button.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/extended_button.cpp.o.d"
  "/work/wt/package/sdk/presentation/fixed_time_particle_system.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/fixed_time_particle_system.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/fixed_time_particle_system.cpp.o.d"
  "/work/wt/package/sdk/presentation/haptic_manager.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/haptic_manager.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/haptic_manager.cpp.o.d"
  "/work/wt/package/sdk/presentation/image_toggle.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/image_toggle.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/image_toggle.cpp.o.d"
  "/work/wt/package/sdk/presentation/loader.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/loader.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/loader.cpp.o.d"
  "/work/wt/package/sdk/presentation/menu_manager_base.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/menu_manager_base.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/menu_manager_base.cpp.o.d"
  "/work/wt/package/sdk/presentation/menu_screen_base.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/menu_screen_base.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/menu_screen_base.cpp.o.d"
  "/work/wt/package/sdk/presentation/menu_screens_refs.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/menu_screens_refs.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/menu_screens_refs.cpp.o.d"
  "/work/wt/package/sdk/presentation/pool_manager_base.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/pool_manager_base.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/pool_manager_base.cpp.o.d"
  "/work/wt/package/sdk/presentation/pool_type.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/pool_type.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/pool_type.cpp.o.d"
  "/work/wt/package/sdk/presentation/reset_animation_when_disabled.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/reset_animation_when_disabled.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/reset_animation_when_disabled.cpp.o.d"
  "/work/wt/package/sdk/presentation/simple_rotator.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/simple_rotator.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/simple_rotator.cpp.o.d"
  "/work/wt/package/sdk/presentation/sound_manager_base.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/sound_manager_base.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/sound_manager_base.cpp.o.d"
  "/work/wt/package/sdk/presentation/splash_screen_manager.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/splash_screen_manager.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/splash_screen_manager.cpp.o.d"
  "/work/wt/package/sdk/presentation/trigger_check_base.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/trigger_check_base.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/trigger_check_base.cpp.o.d"
  "/work/wt/package/sdk/presentation/updown_tween.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/updown_tween.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/updown_tween.cpp.o.d"
  "/work/wt/package/sdk/presentation/uv_panner.cpp" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/uv_panner.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_presentation.dir/sdk/presentation/uv_panner.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_util.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_anim.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_physics.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_tween.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_analytics.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_remote.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_storage.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_base.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_services.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_framework.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_monetisation.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_media.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_audio.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_render.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_ui.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
