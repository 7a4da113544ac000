#!/usr/bin/env bash
# Builds and runs every test: the normal build, host projects against installed
# copies, the AddressSanitizer + UndefinedBehaviorSanitizer build, and the fuzz
# targets for a short time.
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
     project tests/consumer against it (build/consumer); then builds the host
     project tests/subproject, which adds the module with add_subdirectory
     (build/subproject), runs its consumer, installs it into build/subprefix and
     builds and runs tests/consumer against that (build/subconsumer);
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

# A host project against an installed copy: installed from our own build, and
# installed by a host that builds the module as its subproject (which also
# links it in-tree under the installed names).
consume() { # PREFIX BUILD_DIR
    cmake -S tests/consumer -B "$2" -G Ninja -DCMAKE_PREFIX_PATH="$1" >/dev/null
    cmake --build "$2"
    QT_QPA_PLATFORM=offscreen "$2/kxexam-consumer"
}
rm -rf build/prefix build/consumer build/subproject build/subprefix build/subconsumer
cmake --install build/default --prefix "$PWD/build/prefix" >/dev/null
consume "$PWD/build/prefix" build/consumer
cmake -S tests/subproject -B build/subproject -G Ninja >/dev/null
cmake --build build/subproject -j "$jobs"
QT_QPA_PLATFORM=offscreen build/subproject/kxexam-consumer
cmake --install build/subproject --prefix "$PWD/build/subprefix" >/dev/null
consume "$PWD/build/subprefix" build/subconsumer

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -L fuzz -j "$jobs"
