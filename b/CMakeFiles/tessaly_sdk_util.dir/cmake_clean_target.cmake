file(REMOVE_RECURSE
  "libtessaly_sdk_util.a"
)
