file(REMOVE_RECURSE
  "libfuzz_support.a"
)
