file(REMOVE_RECURSE
  "libtessaly_sdk_analytics.a"
)
