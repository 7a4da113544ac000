add_executable(fuzz_startargs ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_startargs.cpp)
target_link_libraries(fuzz_startargs PRIVATE KXExamTesting)
target_link_options(fuzz_startargs PRIVATE -fsanitize=fuzzer)
# New inputs go to the build tree; the committed seeds stay untouched.
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/corpus/startargs)
add_test(NAME fuzz_startargs COMMAND fuzz_startargs -max_total_time=20 -rss_limit_mb=2048
    ${CMAKE_CURRENT_BINARY_DIR}/corpus/startargs ${CMAKE_CURRENT_SOURCE_DIR}/corpus/startargs)
set_tests_properties(fuzz_startargs PROPERTIES LABELS "fuzz" TIMEOUT 120)
