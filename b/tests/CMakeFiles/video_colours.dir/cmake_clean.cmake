file(REMOVE_RECURSE
  "CMakeFiles/video_colours.dir/tools/video_colours.cpp.o"
  "CMakeFiles/video_colours.dir/tools/video_colours.cpp.o.d"
  "video_colours"
  "video_colours.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/video_colours.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
