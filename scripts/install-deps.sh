#!/usr/bin/env bash
# Installs the Debian packages the build, the demo and the tests need, when missing.
set -euo pipefail
packages=(cmake ninja-build g++ binutils qtbase5-dev qtwebengine5-dev libqt5webchannel5-dev
          xvfb xauth fonts-wqy-microhei clang-14 libclang-rt-14-dev python3)
case "${1-}" in
"") [ $# = 0 ] || { echo "install-deps.sh: takes no arguments (scripts/install-deps.sh --help)" >&2; exit 2; } ;;
-h | --help)
    cat <<EOF
Usage: scripts/install-deps.sh
       scripts/install-deps.sh -h | --help

Installs the Debian packages that the build, the demo and the tests need and
that are not installed yet, with apt-get (update, then install
--no-install-recommends), as root or through sudo; with all of them installed
it does nothing. The other scripts call it first. The packages:
$(echo "${packages[*]}" | fold -s -w 74 | sed 's/^/  /')
No options, no environment variables of its own.
EOF
    exit 0
    ;;
*)
    echo "install-deps.sh: unknown option or argument: $1 (scripts/install-deps.sh --help)" >&2
    exit 2
    ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
if [ "$(id -u)" = 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
