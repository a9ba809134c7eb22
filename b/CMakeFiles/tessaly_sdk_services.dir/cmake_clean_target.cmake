file(REMOVE_RECURSE
  "libtessaly_sdk_services.a"
)
