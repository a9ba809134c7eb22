
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/package/sdk/monetisation/ad_configuration.cpp" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ad_configuration.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ad_configuration.cpp.o.d"
  "/work/wt/package/sdk/monetisation/ads_analytics_manager.cpp" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ads_analytics_manager.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ads_analytics_manager.cpp.o.d"
  "/work/wt/package/sdk/monetisation/ads_debug_buttons.cpp" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ads_debug_buttons.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ads_debug_buttons.cpp.o.d"
  "/work/wt/package/sdk/monetisation/ads_manager.cpp" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ads_manager.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ads_manager.cpp.o.d"
  "/work/wt/package/sdk/monetisation/ads_screens_dummy.cpp" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ads_screens_dummy.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ads_screens_dummy.cpp.o.d"
  "/work/wt/package/sdk/monetisation/cross_promo_vid.cpp" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/cross_promo_vid.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/cross_promo_vid.cpp.o.d"
  "/work/wt/package/sdk/monetisation/feedback_popup.cpp" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/feedback_popup.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/feedback_popup.cpp.o.d"
  "/work/wt/package/sdk/monetisation/interstitial_pacing.cpp" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/interstitial_pacing.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/interstitial_pacing.cpp.o.d"
  "/work/wt/package/sdk/monetisation/monetisation_content.cpp" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/monetisation_content.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/monetisation_content.cpp.o.d"
  "/work/wt/package/sdk/monetisation/promo_video_base64.cpp" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/promo_video_base64.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/promo_video_base64.cpp.o.d"
  "/work/wt/package/sdk/monetisation/promo_video_surface.cpp" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/promo_video_surface.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/promo_video_surface.cpp.o.d"
  "/work/wt/package/sdk/monetisation/rate_us_pop_up.cpp" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/rate_us_pop_up.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/rate_us_pop_up.cpp.o.d"
  "/work/wt/package/sdk/monetisation/video_ad_player.cpp" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/video_ad_player.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/video_ad_player.cpp.o.d"
  "/work/wt/package/sdk/monetisation/video_ad_player_chunks.cpp" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/video_ad_player_chunks.cpp.o" "gcc" "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/video_ad_player_chunks.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_presentation.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_util.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_analytics.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_remote.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_storage.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_base.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_services.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_sdk_framework.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_media.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_audio.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_render.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_anim.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_physics.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_tween.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_ui.dir/DependInfo.cmake"
  "/work/wt/package/b/CMakeFiles/tessaly_engine_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
