file(REMOVE_RECURSE
  "libtessaly_engine_tween.a"
)
