#!/usr/bin/env bash
# Builds and runs every test: the normal build, the AddressSanitizer +
# UndefinedBehaviorSanitizer build, and the fuzz targets for a short time.
set -euo pipefail
case "${1-}" in
"") [ $# = 0 ] || { echo "test.sh: takes no arguments (scripts/test.sh --help)" >&2; exit 2; } ;;
-h | --help)
    cat <<'EOF'
Usage: scripts/test.sh
       scripts/test.sh -h | --help

Builds and passes every test, as CI does on a clean clone:
  1. installs the Debian packages it is missing (scripts/install-deps.sh, with
     apt-get, as root or through sudo);
  2. preset default (build/default): configure, build, ctest;
  3. installs build/default into build/prefix and builds and runs the consumer
     project tests/consumer against it (build/consumer);
  4. preset asan (build/asan): the same suite under AddressSanitizer and
     UndefinedBehaviorSanitizer;
  5. preset fuzz (build/fuzz, clang 14): each libFuzzer target for 20 s.
It builds and tests with as many jobs as there are cores (nproc). It stops at
the first failure. It takes no options and reads no environment variables of
its own.
EOF
    exit 0
    ;;
*)
    echo "test.sh: unknown option or argument: $1 (scripts/test.sh --help)" >&2
    exit 2
    ;;
esac
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

# A host project against an installed copy.
rm -rf build/prefix build/consumer
cmake --install build/default --prefix "$PWD/build/prefix" >/dev/null
cmake -S tests/consumer -B build/consumer -G Ninja -DCMAKE_PREFIX_PATH="$PWD/build/prefix" >/dev/null
cmake --build build/consumer
QT_QPA_PLATFORM=offscreen build/consumer/kxexam-consumer

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -L fuzz -j "$jobs"
