file(REMOVE_RECURSE
  "libtessaly_engine_render.a"
)
