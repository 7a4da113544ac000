# The page's data reply (paper and information bytes) and its download request.
# CTest runs each briefly (label "fuzz"); for a longer run by hand, in the build's fuzz/:
#   ASAN_OPTIONS=fast_unwind_on_malloc=0:malloc_context_size=128 \
#   LSAN_OPTIONS=suppressions=<source>/tests/lsan.supp \
#   ./fuzz_pagedata -max_total_time=300 -rss_limit_mb=2048 -timeout=10 -max_len=16384 \
#       -dict=<source>/fuzz/pagedata.dict corpus/pagedata <source>/fuzz/corpus/pagedata
# Full unwinding, so that a leak inside Qt (built without frame pointers) shows
# the Qt call it came from, which the suppression file can then name.
set(KX_FUZZ_SANITIZER_ENV
    "ASAN_OPTIONS=fast_unwind_on_malloc=0:malloc_context_size=128"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
foreach(target pagedata downloadrequest)
    add_executable(fuzz_${target} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_${target}.cpp
        ${PROJECT_SOURCE_DIR}/tests/fakedownload.h)
    target_link_libraries(fuzz_${target} PRIVATE KXExamTesting KXPlatform::StandIn)
    target_include_directories(fuzz_${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
    # New inputs go to the build tree; the committed seeds stay untouched.
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/corpus/${target})
    add_test(NAME fuzz_${target} COMMAND fuzz_${target} -max_total_time=20 -rss_limit_mb=2048 -timeout=10
        -max_len=16384 -dict=${CMAKE_CURRENT_SOURCE_DIR}/pagedata.dict
        ${CMAKE_CURRENT_BINARY_DIR}/corpus/${target} ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${target})
    set_tests_properties(fuzz_${target} PROPERTIES LABELS "fuzz" TIMEOUT 120
        ENVIRONMENT "${KX_FUZZ_SANITIZER_ENV}")
endforeach()
