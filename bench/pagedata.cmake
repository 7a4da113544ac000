# The page-data reply against the bare Qt work it is made of. Run it by hand:
#   bench/bench_pagedata [--quick]
add_executable(bench_pagedata ${CMAKE_CURRENT_SOURCE_DIR}/bench_pagedata.cpp)
target_link_libraries(bench_pagedata PRIVATE KXExamTesting KXPlatform::StandIn)
