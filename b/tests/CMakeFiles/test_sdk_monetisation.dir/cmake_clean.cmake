file(REMOVE_RECURSE
  "CMakeFiles/test_sdk_monetisation.dir/sdk/monetisation/ads_test.cpp.o"
  "CMakeFiles/test_sdk_monetisation.dir/sdk/monetisation/ads_test.cpp.o.d"
  "CMakeFiles/test_sdk_monetisation.dir/sdk/monetisation/content_test.cpp.o"
  "CMakeFiles/test_sdk_monetisation.dir/sdk/monetisation/content_test.cpp.o.d"
  "CMakeFiles/test_sdk_monetisation.dir/sdk/monetisation/cross_promo_test.cpp.o"
  "CMakeFiles/test_sdk_monetisation.dir/sdk/monetisation/cross_promo_test.cpp.o.d"
  "CMakeFiles/test_sdk_monetisation.dir/sdk/monetisation/promo_video_test.cpp.o"
  "CMakeFiles/test_sdk_monetisation.dir/sdk/monetisation/promo_video_test.cpp.o.d"
  "CMakeFiles/test_sdk_monetisation.dir/sdk/monetisation/rate_us_test.cpp.o"
  "CMakeFiles/test_sdk_monetisation.dir/sdk/monetisation/rate_us_test.cpp.o.d"
  "test_sdk_monetisation"
  "test_sdk_monetisation.pdb"
  "test_sdk_monetisation[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_sdk_monetisation.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
