# Start-up of both windows and the idle CPU of a running exam window. Run by hand
# (scripts/bench.sh runs all benchmarks):
#   bench/bench_startup [--runs N] | --once exam|practice | --idle [SECONDS]
add_executable(bench_startup ${CMAKE_CURRENT_SOURCE_DIR}/bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE KXExamTesting KXPlatform::StandIn)
target_include_directories(bench_startup PRIVATE ${PROJECT_SOURCE_DIR}/tests)
