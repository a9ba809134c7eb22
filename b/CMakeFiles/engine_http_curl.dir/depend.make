# Empty dependencies file for engine_http_curl.
# This may be replaced when dependencies are built.
