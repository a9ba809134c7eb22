# Empty dependencies file for bench_analytics.
# This may be replaced when dependencies are built.
