file(REMOVE_RECURSE
  "libtessaly_sdk_base.a"
)
