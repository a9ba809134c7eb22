file(REMOVE_RECURSE
  "libtessaly_engine_ui.a"
)
