file(REMOVE_RECURSE
  "libtessaly_engine_glfw.a"
)
