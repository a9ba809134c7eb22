file(REMOVE_RECURSE
  "libtessaly_engine_audio.a"
)
