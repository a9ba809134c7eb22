file(REMOVE_RECURSE
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ad_configuration.cpp.o"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ad_configuration.cpp.o.d"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ads_analytics_manager.cpp.o"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ads_analytics_manager.cpp.o.d"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ads_debug_buttons.cpp.o"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ads_debug_buttons.cpp.o.d"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ads_manager.cpp.o"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ads_manager.cpp.o.d"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ads_screens_dummy.cpp.o"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/ads_screens_dummy.cpp.o.d"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/cross_promo_vid.cpp.o"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/cross_promo_vid.cpp.o.d"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/feedback_popup.cpp.o"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/feedback_popup.cpp.o.d"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/interstitial_pacing.cpp.o"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/interstitial_pacing.cpp.o.d"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/monetisation_content.cpp.o"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/monetisation_content.cpp.o.d"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/promo_video_base64.cpp.o"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/promo_video_base64.cpp.o.d"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/promo_video_surface.cpp.o"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/promo_video_surface.cpp.o.d"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/rate_us_pop_up.cpp.o"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/rate_us_pop_up.cpp.o.d"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/video_ad_player.cpp.o"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/video_ad_player.cpp.o.d"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/video_ad_player_chunks.cpp.o"
  "CMakeFiles/tessaly_sdk_monetisation.dir/sdk/monetisation/video_ad_player_chunks.cpp.o.d"
  "libtessaly_sdk_monetisation.a"
  "libtessaly_sdk_monetisation.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tessaly_sdk_monetisation.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
