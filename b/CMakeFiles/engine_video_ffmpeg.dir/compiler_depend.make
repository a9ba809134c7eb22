# Empty compiler generated dependencies file for engine_video_ffmpeg.
# This may be replaced when dependencies are built.
