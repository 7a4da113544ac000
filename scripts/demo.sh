#!/usr/bin/env bash
# Builds the module and runs the demo host on the sample exam (or on the
# arguments given, e.g. --data samples/practice). Without a display it runs
# under Xvfb at 1920x1080.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target kxexam-host
host=build/default/host/kxexam-host
[ $# -gt 0 ] || set -- --journal "kxhost,paper01,srv01,1,C1001,A2001"
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
if [ -n "${DISPLAY:-}" ]; then
    exec "$host" "$@"
else
    exec tests/run-xvfb.sh 1920x1080 "$host" "$@"
fi
