#!/usr/bin/env bash
# Builds and runs every test: the normal build, the AddressSanitizer +
# UndefinedBehaviorSanitizer build, and the fuzz targets for a short time.
set -euo pipefail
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
