file(REMOVE_RECURSE
  "libtessaly_engine_physics.a"
)
