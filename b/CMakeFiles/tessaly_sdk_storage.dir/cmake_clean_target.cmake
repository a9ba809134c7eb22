file(REMOVE_RECURSE
  "libtessaly_sdk_storage.a"
)
