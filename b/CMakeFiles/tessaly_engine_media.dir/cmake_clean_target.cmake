file(REMOVE_RECURSE
  "libtessaly_engine_media.a"
)
