#!/usr/bin/env bash
# run-xvfb.sh WxH COMMAND [ARG...]: runs COMMAND on a private Xvfb screen of that
# size and stops the server afterwards. -displayfd lets Xvfb pick a free display,
# so parallel tests never race for one.
set -uo pipefail
size=$1; shift
if [ "$(id -u)" = 0 ]; then
    # Chromium's sandbox refuses to run as root.
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xvfb_pid=$!
read -r -t 20 display <"$fifo" || { echo "run-xvfb: Xvfb did not start" >&2; kill "$xvfb_pid" 2>/dev/null; rm -f "$fifo"; exit 1; }
rm -f "$fifo"
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null' EXIT
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
"$@"
