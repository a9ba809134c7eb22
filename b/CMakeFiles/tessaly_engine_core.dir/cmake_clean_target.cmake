file(REMOVE_RECURSE
  "libtessaly_engine_core.a"
)
