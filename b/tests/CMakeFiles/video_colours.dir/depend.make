# Empty dependencies file for video_colours.
# This may be replaced when dependencies are built.
