#!/usr/bin/env bash
# Makes the README's screenshots in docs/screenshots/: both windows at
# 1920x1080 and the exam window at 1366x768, each on its own Xvfb screen.
set -euo pipefail
usage() {
    cat <<'EOF'
Usage: scripts/screenshots.sh [BUILD_DIR]
       scripts/screenshots.sh -h | --help

Makes the README's pictures again, each on a private Xvfb screen of its own:
  docs/screenshots/exam-1920x1080.png      the exam window
  docs/screenshots/practice-1920x1080.png  the practice window
  docs/screenshots/exam-1366x768.png       the exam window on a smaller screen
Each is taken 6 s after the start, when the page has rendered, and while the
countdown's separators are shown (they blink).

BUILD_DIR is a configured build folder whose demo host is built (or rebuilt)
and used; a relative one counts from the checkout. Without it the script
installs the Debian packages it is missing (scripts/install-deps.sh, with
apt-get), configures the default preset and uses build/default.
No options, no environment variables of its own.
EOF
}
case "${1-}" in
-h | --help)
    usage
    exit 0
    ;;
-*)
    echo "screenshots.sh: unknown option: $1 (scripts/screenshots.sh --help)" >&2
    exit 2
    ;;
esac
if [ $# -gt 1 ]; then
    echo "screenshots.sh: one BUILD_DIR at most (scripts/screenshots.sh --help)" >&2
    exit 2
fi
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
    build=$1
    [ -f "$build/CMakeCache.txt" ] || {
        echo "screenshots.sh: $build is no configured build folder (scripts/screenshots.sh --help)" >&2
        exit 2
    }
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
# The host's own verdict counts: a failed save keeps the old picture in place.
shot() {
    local lines
    lines=$(tests/run-xvfb.sh "$2" "$host" --data "samples/$3" --screenshot "$out/$1.png" \
        --screenshot-after 6000 "kxhost,paper01,srv01,1,C1001,A2001" 2>&1 | grep -E '^host: ' || true)
    printf '%s\n' "$lines"
    grep -qxF "host: screenshot $out/$1.png saved" <<<"$lines" || {
        echo "screenshots: $1.png was not made" >&2
        exit 1
    }
}
shot exam-1920x1080 1920x1080 exam
shot practice-1920x1080 1920x1080 practice
shot exam-1366x768 1366x768 exam
ls -l "$out"
