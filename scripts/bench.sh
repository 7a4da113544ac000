#!/usr/bin/env bash
# Builds the benchmarks (release with debug info) and runs them all, printing
# the figures of the README's performance section. Not part of CI.
set -euo pipefail
usage() {
    cat <<'EOF'
Usage: scripts/bench.sh [--quick]
       scripts/bench.sh -h | --help

Builds the benchmarks bench_pagedata and bench_startup (preset default,
release with debug info) and runs them all, printing the figures of the
README's "Performance" section: the page-data reply, the start-up on a private
1920x1080 Xvfb screen and offscreen, the idle CPU of a running exam window,
and, when valgrind is installed, callgrind's instruction counts. Not part of
CI and not a CTest test. Installs the Debian packages the build is missing
(scripts/install-deps.sh, with apt-get); valgrind is not among them.

Options:
  --quick   fewer runs (5 start-ups instead of 21, bench_pagedata --quick)

Environment:
  KX_BUILD_DIR=DIR   build folder (default build/default)
EOF
}
quick=0
for arg in "$@"; do
    case "$arg" in
    --quick) quick=1 ;;
    -h | --help)
        usage
        exit 0
        ;;
    *)
        echo "bench.sh: unknown option or argument: $arg (scripts/bench.sh --help)" >&2
        exit 2
        ;;
    esac
done
cd "$(dirname "$0")/.."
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

