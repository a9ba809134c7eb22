file(REMOVE_RECURSE
  "libtessaly_engine_gl.a"
)
