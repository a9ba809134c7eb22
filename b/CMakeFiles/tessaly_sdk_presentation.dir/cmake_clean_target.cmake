file(REMOVE_RECURSE
  "libtessaly_sdk_presentation.a"
)
