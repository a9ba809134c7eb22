file(REMOVE_RECURSE
  "libtessaly_sdk_framework.a"
)
