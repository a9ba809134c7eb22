file(REMOVE_RECURSE
  "libtessaly_sdk_monetisation.a"
)
