#!/usr/bin/env bash
# Builds the benchmarks (release with debug info) and runs them all, printing
# the figures of the README's performance section. Not part of CI.
#   scripts/bench.sh [--quick]
# KX_BUILD_DIR names another build folder (default build/default).
# The real-screen runs use a private Xvfb at 1920x1080; the instruction counts
# need valgrind (apt package valgrind) and are left out without it.
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
[ "${1:-}" = "--quick" ] && quick=1
scripts/install-deps.sh
build=${KX_BUILD_DIR:-build/default}
cmake --preset default -B "$build" >/dev/null
cmake --build "$build" --target bench_pagedata bench_startup
bench=$build/bench
xvfb=tests/run-xvfb.sh
runs=21
[ $quick = 1 ] && runs=5

run() { echo; echo "\$ $*"; "$@"; }

if [ $quick = 1 ]; then run "$bench/bench_pagedata" --quick; else run "$bench/bench_pagedata"; fi

run "$xvfb" 1920x1080 "$bench/bench_startup" --runs "$runs"
run env QT_QPA_PLATFORM=offscreen "$bench/bench_startup" --runs "$runs"
run "$xvfb" 1920x1080 "$bench/bench_startup" --idle 10

if command -v valgrind >/dev/null; then
    out=$(mktemp -d)
    for kind in exam practice; do
        for warm in "" --warm; do
            echo
            echo "\$ valgrind --tool=callgrind --toggle-collect=kxBenchMeasured $bench/bench_startup --once $kind $warm"
            QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" \
                --toggle-collect=kxBenchMeasured "$bench/bench_startup" --once $kind $warm 2>&1 \
                | grep -E '^bench_startup|Collected'
        done
    done
    rm -rf "$out"
else
    echo; echo "valgrind not installed: instruction counts left out (apt package valgrind)"
fi

