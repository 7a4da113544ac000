#!/usr/bin/env bash
# check_scripts.sh SOURCE_DIR HOST: every script in scripts/ answers -h and
# --help with its usage and does nothing else, and refuses an unknown option
# with code 2. The tools the scripts would run (package check and installs,
# cmake, ctest, valgrind, python3) are replaced by stubs that note every call,
# so a script that goes on past its help is caught without building or
# installing anything. demo.sh's help runs HOST --help; its unknown option is
# HOST's to refuse, on the Xvfb screen demo.sh starts for it.
set -uo pipefail
src=$1
host=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/kxscripts.XXXXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in apt-get dpkg-query sudo cmake ctest valgrind python3 nproc; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\nexit 1\n' "$tool" "$work" >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for script in "$src"/scripts/*.sh; do
    name=scripts/$(basename "$script")
    for help in -h --help; do
        : >"$work/calls"
        out=$(cd "$work" && PATH="$work/bin:$PATH" KXEXAM_HOST="$host" "$script" "$help" 2>&1)
        rc=$?
        [ "$rc" = 0 ] || fail "$name $help ended with $rc"
        [[ "$(head -n1 <<<"$out")" == "Usage: $name"* ]] ||
            fail "$name $help does not begin with its usage: $(head -n1 <<<"$out")"
        [ -s "$work/calls" ] && fail "$name $help went on: $(tr '\n' ';' <"$work/calls")"
    done
    : >"$work/calls"
    out=$(cd "$work" && PATH="$work/bin:$PATH" KXEXAM_HOST="$host" KXEXAM_DEMO_SHOT="$work/shot.png" \
        TMPDIR="$work" env -u DISPLAY "$script" --no-such-option 2>&1 </dev/null)
    rc=$?
    [ "$rc" = 2 ] || fail "$name --no-such-option ended with $rc, not 2: $out"
    [ -s "$work/calls" ] && fail "$name --no-such-option went on: $(tr '\n' ';' <"$work/calls")"
done

# demo.sh explains its own part, then shows the host's options.
out=$(cd "$work" && PATH="$work/bin:$PATH" KXEXAM_HOST="$host" "$src/scripts/demo.sh" --help 2>&1)
for part in Xvfb build/demo-screen.png KXEXAM_HOST KXEXAM_DEMO_SHOT "Relative paths count from the checkout" \
    "--exit-when <FILE>" "--screenshot-after <MS>"; do
    grep -qF -- "$part" <<<"$out" || fail "scripts/demo.sh --help does not tell of $part"
done

[ "$failures" = 0 ] || exit 1
echo "every script answers --help and refuses an unknown option"
