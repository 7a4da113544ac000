#!/usr/bin/env bash
# Builds the module and runs the demo host on the sample exam; see usage below.
set -euo pipefail

usage() {
    cat <<'EOF'
Usage: scripts/demo.sh [OPTION...] [ARGUMENT...]
       scripts/demo.sh -h | --help

Builds build/default (installing the Debian packages it is missing, with
apt-get, through scripts/install-deps.sh) and runs the demo host
build/default/host/kxexam-host with the options and ARGUMENTs given, or with
--journal alone when none are. Without an ARGUMENT the host passes its sample
start argument. Relative paths count from the checkout, e.g.
    scripts/demo.sh --data samples/practice --screenshot shot.png

With a display ($DISPLAY set) the window appears there and the run goes on
until the window is exited (or the options below end it).

Without a display the host runs on a virtual 1920x1080 screen of its own
(Xvfb), where there is nothing to look at. Unless --screenshot, --quit-after,
--exit-after or --exit-when is given, the run then saves a picture of the
screen to build/demo-screen.png (after 3 s, or --screenshot-after MS) and
ends with code 0.

Environment:
  KXEXAM_HOST=FILE       run that host binary as it is: no package check, no build
  KXEXAM_DEMO_SHOT=FILE  the picture of a run without a display
                         (default build/demo-screen.png in the checkout)
  (A relative FILE here counts from where the script is called.)

The host's own options follow (all of them pass through this script).
EOF
}

root=$(cd "$(dirname "$0")/.." && pwd)
host=${KXEXAM_HOST:-}
[ -z "$host" ] || [[ "$host" = /* ]] || host=$PWD/$host
shot=${KXEXAM_DEMO_SHOT:-$root/build/demo-screen.png}
[[ "$shot" = /* ]] || shot=$PWD/$shot
built=$root/build/default/host/kxexam-host

# Only the first argument asks for help: later ones may be values of the host's options.
if [ "${1:-}" = -h ] || [ "${1:-}" = --help ]; then
    usage
    help_host=${host:-$built}
    if [ -x "$help_host" ]; then
        echo
        QT_QPA_PLATFORM=offscreen "$help_host" --help
    elif [ -n "$host" ]; then
        echo
        echo "KXEXAM_HOST names no host binary ($host), so its options cannot be shown."
    else
        echo
        echo "The host is not built yet: scripts/demo.sh builds it, then --help shows its options too."
    fi
    exit 0
fi

cd "$root"
if [ -z "$host" ]; then
    scripts/install-deps.sh
    cmake --preset default >/dev/null
    cmake --build --preset default --target kxexam-host
    host=$built
fi
[ $# -gt 0 ] || set -- --journal
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
if [ -n "${DISPLAY:-}" ]; then
    exec "$host" "$@"
fi

# Does anything given end the run? (The host's options come before its ARGUMENTs.)
ends=0
for arg in "$@"; do
    case "$arg" in
    --) break ;;
    --screenshot | --screenshot=* | --quit-after | --quit-after=* | --exit-after | --exit-after=* | \
        --exit-when | --exit-when=*) ends=1 ;;
    esac
done
if [ $ends = 0 ]; then
    mkdir -p "$(dirname "$shot")"
    echo "demo: no display: the demo runs on a virtual 1920x1080 screen (Xvfb) with nothing to look at;" \
        "it saves a picture of the screen to $shot and ends" \
        "(run it with a display to watch it, or see scripts/demo.sh --help)" >&2
    # In front, so that it is an option even after a "--".
    set -- --screenshot "$shot" "$@"
fi
exec tests/run-xvfb.sh 1920x1080 "$host" "$@"
