file(REMOVE_RECURSE
  "libtessaly_engine_anim.a"
)
