#!/usr/bin/env bash
# Builds the module and runs the demo host on the sample exam (or on the
# arguments given, e.g. --data samples/practice; relative paths count from the
# checkout). Without an ARGUMENT the host passes its sample start argument.
# Without a display it runs under Xvfb at 1920x1080.
# KXEXAM_HOST=<kxexam-host> runs that host binary as it is, without the
# package check and the build (the tests point it at the tree under test).
set -euo pipefail
host=${KXEXAM_HOST:-}
[ -z "$host" ] || [[ "$host" = /* ]] || host=$PWD/$host
cd "$(dirname "$0")/.."
if [ -z "$host" ]; then
    scripts/install-deps.sh
    cmake --preset default >/dev/null
    cmake --build --preset default --target kxexam-host
    host=build/default/host/kxexam-host
fi
[ $# -gt 0 ] || set -- --journal
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
if [ -n "${DISPLAY:-}" ]; then
    exec "$host" "$@"
else
    exec tests/run-xvfb.sh 1920x1080 "$host" "$@"
fi
