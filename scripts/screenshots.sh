#!/usr/bin/env bash
# Makes the README's screenshots in docs/screenshots/: both windows at
# 1920x1080 and the exam window at 1366x768, each on its own Xvfb screen.
# scripts/screenshots.sh [BUILD_DIR]   (default: the default preset's build)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
    build=$1
else
    scripts/install-deps.sh
    cmake --preset default >/dev/null
    build=build/default
fi
cmake --build "$build" --target kxexam-host
host=$build/host/kxexam-host
out=docs/screenshots
mkdir -p "$out"

# shot NAME SIZE DATA: the screen after the page has rendered and the countdown runs.
shot() {
    tests/run-xvfb.sh "$2" "$host" --data "samples/$3" --screenshot "$out/$1.png" --screenshot-after 6000 \
        "kxhost,paper01,srv01,1,C1001,A2001" 2>&1 | grep -E '^(kxexam-host|host): ' || true
    [ -s "$out/$1.png" ] || { echo "screenshots: $1.png was not made" >&2; exit 1; }
}
shot exam-1920x1080 1920x1080 exam
shot practice-1920x1080 1920x1080 practice
shot exam-1366x768 1366x768 exam
ls -l "$out"
