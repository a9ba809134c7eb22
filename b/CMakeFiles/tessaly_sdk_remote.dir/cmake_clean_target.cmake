file(REMOVE_RECURSE
  "libtessaly_sdk_remote.a"
)
