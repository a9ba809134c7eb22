# CMake generated Testfile for 
# Source directory: /work/wt/package/fuzz
# Build directory: /work/wt/package/b/fuzz
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[fuzz_replay_base64]=] "/work/wt/package/b/fuzz/fuzz_replay_base64" "/work/wt/package/fuzz/corpus/base64" "/work/wt/package/fuzz/crashes/base64")
set_tests_properties([=[fuzz_replay_base64]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt/package/fuzz/CMakeLists.txt;24;add_test;/work/wt/package/fuzz/CMakeLists.txt;0;")
add_test([=[fuzz_replay_config_overrides]=] "/work/wt/package/b/fuzz/fuzz_replay_config_overrides" "/work/wt/package/fuzz/corpus/config_overrides" "/work/wt/package/fuzz/crashes/config_overrides")
set_tests_properties([=[fuzz_replay_config_overrides]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt/package/fuzz/CMakeLists.txt;24;add_test;/work/wt/package/fuzz/CMakeLists.txt;0;")
add_test([=[fuzz_replay_date_time]=] "/work/wt/package/b/fuzz/fuzz_replay_date_time" "/work/wt/package/fuzz/corpus/date_time" "/work/wt/package/fuzz/crashes/date_time")
set_tests_properties([=[fuzz_replay_date_time]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt/package/fuzz/CMakeLists.txt;24;add_test;/work/wt/package/fuzz/CMakeLists.txt;0;")
add_test([=[fuzz_replay_mp4_header]=] "/work/wt/package/b/fuzz/fuzz_replay_mp4_header" "/work/wt/package/fuzz/corpus/mp4_header" "/work/wt/package/fuzz/crashes/mp4_header")
set_tests_properties([=[fuzz_replay_mp4_header]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt/package/fuzz/CMakeLists.txt;24;add_test;/work/wt/package/fuzz/CMakeLists.txt;0;")
add_test([=[fuzz_replay_record_tail]=] "/work/wt/package/b/fuzz/fuzz_replay_record_tail" "/work/wt/package/fuzz/corpus/record_tail" "/work/wt/package/fuzz/crashes/record_tail")
set_tests_properties([=[fuzz_replay_record_tail]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt/package/fuzz/CMakeLists.txt;24;add_test;/work/wt/package/fuzz/CMakeLists.txt;0;")
add_test([=[fuzz_replay_remote_document]=] "/work/wt/package/b/fuzz/fuzz_replay_remote_document" "/work/wt/package/fuzz/corpus/remote_document" "/work/wt/package/fuzz/crashes/remote_document")
set_tests_properties([=[fuzz_replay_remote_document]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt/package/fuzz/CMakeLists.txt;24;add_test;/work/wt/package/fuzz/CMakeLists.txt;0;")
add_test([=[fuzz_replay_remote_state]=] "/work/wt/package/b/fuzz/fuzz_replay_remote_state" "/work/wt/package/fuzz/corpus/remote_state" "/work/wt/package/fuzz/crashes/remote_state")
set_tests_properties([=[fuzz_replay_remote_state]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt/package/fuzz/CMakeLists.txt;24;add_test;/work/wt/package/fuzz/CMakeLists.txt;0;")
