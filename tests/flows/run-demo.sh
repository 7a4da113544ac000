#!/usr/bin/env bash
# run-demo.sh CASE HOST SOURCE_DIR: scripts/demo.sh as its own help and the
# README tell a new user to run it, with no display, so that demo.sh starts its
# own Xvfb. KXEXAM_HOST points demo.sh at HOST, the host of the tree under test.
#   nodisplay       demo.sh alone: the default picture, then the end
#   practice        demo.sh --data samples/practice --screenshot FILE
#   exam            demo.sh --screenshot FILE
#   practice_exit   demo.sh --data samples/practice --exit-after 4000: the
#                   practice window's end step, then the host ends with 0
#   refused_shot    --screenshot with a refused start argument: the picture of
#                   the warning, and the module's own exit
#   refused_quit    --quit-after with a refused start argument
#   page_toolarge   a paper too large for the web channel: the page's notice
#   page_nofiles    no paper file: the page's notice of an empty answer
# Every process of the run is started below timeout, which ends its whole
# process group if the run hangs; a passing run ends by itself.
set -uo pipefail

case=$1
host=$2
src=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/kxdemo.XXXXXXXX")
trap 'rm -rf "$work"' EXIT
tag=$(basename "$work" | tr -cd 'A-Za-z0-9' | cut -c7-)
log="$work/demo.log"
shot="$work/shot.png"
trigger="$work/exit-now"
watched_pid=""

# The verdict goes to fd 3, this script's stderr; the run itself does not get it.
run_name="demo $case"
exec 3>&2
has() { grep -qE -- "$1" "$log"; }
count() { grep -cE -- "$1" "$log"; }
# line_of PATTERN: the number of the first line that matches.
line_of() { grep -nE -- "$1" "$log" | head -n1 | cut -d: -f1; }
. "$(dirname "$0")/waiting.sh"

# Runs that reach the end step, which kills the platform's processes by name,
# get names of their own that no process has.
own_names=(--setting "scProcess=kxsc-$tag" --setting "taskbarExe=kxtb-$tag"
    --setting "examProcess=kxex-$tag" --setting "mainProcess=kxmain-$tag")
window="" notice="" picture=0 exits=0
case "$case" in
nodisplay) args=() window=QExamDesktop picture=1 ;;
practice) args=(--data samples/practice --screenshot "$shot") window=QDefaultDesktop picture=1 ;;
exam) args=(--screenshot "$shot") window=QExamDesktop picture=1 ;;
practice_exit)
    args=(--journal --data samples/practice --exit-after 4000 "${own_names[@]}")
    window=QDefaultDesktop exits=1
    ;;
refused_shot) args=(--journal --screenshot "$shot" "${own_names[@]}" "a,b") picture=1 ;;
refused_quit) args=(--journal --quit-after 3000 "${own_names[@]}" "a,b") ;;
page_toolarge)
    # The sample paper with one member of 68,000,000 ASCII characters: the reply
    # to the page is past the web channel's limit of about 64 Mi characters.
    python3 - "$src/samples/exam/json/ExamData/PaperInfo.json" "$work/PaperInfo.json" <<'EOF'
import json, sys
paper = json.load(open(sys.argv[1], encoding="utf-8"))
paper["data"]["questions"][0]["image"] = "A" * 68000000
open(sys.argv[2], "w", encoding="utf-8").write(json.dumps(paper, ensure_ascii=False))
EOF
    [ -s "$work/PaperInfo.json" ] || fail "could not write the large paper"
    args=(--exit-when "$trigger" "${own_names[@]}" --setting "examPaper=$work/PaperInfo.json")
    window=QExamDesktop notice='^js: paper data not answered in [0-9]+ s$' exits=1
    ;;
page_nofiles)
    args=(--exit-when "$trigger" "${own_names[@]}" --setting "examPaper=$work/none.json")
    window=QExamDesktop notice='^js: paper data empty$' exits=1
    ;;
*)
    echo "run-demo: unknown case $case" >&2
    exit 2
    ;;
esac

# KXEXAM_DEMO_SHOT: the picture of a run without a display goes into the work
# folder, not into the checkout, so parallel runs cannot share it. TMPDIR: the
# host's private runtime folder too.
LC_ALL=C.UTF-8 KXEXAM_HOST="$host" KXEXAM_DEMO_SHOT="$shot" TMPDIR="$work" timeout -k 10 150 \
    env -u DISPLAY "$src/scripts/demo.sh" "${args[@]}" >"$log" 2>&1 </dev/null 3>&- &
watched_pid=$!
if [ -n "$notice" ]; then
    wait_for 90 "$notice"
    touch "$trigger"
fi
wait "$watched_pid"
rc=$?
[ "$rc" = 124 ] && fail "the demo did not end within 150 s"
[ "$rc" = 0 ] || fail "the demo ended with $rc"

has '^kxexam-host:' && fail "a line of the host does not start with host:"
default_shot="demo: no display: the demo runs on a virtual 1920x1080 screen (Xvfb) with nothing to look at; it saves a picture of the screen to $shot and ends "
if [ "$case" = nodisplay ]; then
    [ "$(grep -cF "$default_shot" "$log")" = 1 ] || fail "demo.sh did not name the default picture once"
else
    grep -qF "demo: no display" "$log" && fail "demo.sh took a default picture of a run that ends otherwise"
fi

sample='host: no ARGUMENT given: the module gets the sample start argument "kxhost,paper01,srv01,1,C1001,A2001"'
if [ -n "$window" ]; then
    grep -qxF "$sample" "$log" || fail "the host did not say that it passes the sample start argument"
    has "^host: window $window shown 19[0-9]{2}x" || fail "the window $window was not shown"
    has '^host: event loop ended \(0\)$' || fail "the host's event loop did not end with 0"
    if [ "$exits" = 1 ]; then
        # The only box is the exit's question.
        [ "$(grep '^message: ' "$log")" = 'message: confirm "" "您尚未交卷，确定退出？"' ] ||
            fail "the exit's question was not printed"
    else
        has '^message: ' && fail "a message box was asked for"
    fi
    [ -z "$notice" ] || ! has '^js: rendered ' || fail "the page rendered a paper"
else
    has '^host: no ARGUMENT given' && fail "the host replaced the refused argument"
    grep -qxF 'message: warning "警告" "考试参数错误，直接退出！"' "$log" ||
        fail "the refusal's warning was not printed"
    has '^host: window ' && fail "a window was shown for a refused argument"
    has '^host: event loop ended' && fail "the host went on past the refusal"
    # The module's end step ran and then ended the process.
    [ "$(count "^journal: kill k[a-z]*-$tag\$")" = 3 ] || fail "the end step's kills are missing"
    how='(while the start-up waits in a message box|during the start-up)'
    case "$case" in
    refused_shot) has "^host: screenshot taken $how" || fail "the host did not tell how the run ends" ;;
    refused_quit) has "^host: quit-after reached $how" || fail "the host did not tell how the run ends" ;;
    esac
fi

if [[ " ${args[*]} " == *" --exit-when "* ]]; then
    [ "$(count '^host: the exit is asked for once ')" = 1 ] &&
        grep -qxF "host: the exit is asked for once $trigger exists" "$log" ||
        fail "the host did not say once which file it waits for"
fi

# The practice window only hides: the host ends the run after the end step, as
# the platform would, where the exam window closes every window itself.
ended='^host: the module.s exit is done and none of its windows is visible: the platform would end this process now$'
if [ "$case" = practice_exit ]; then
    [ "$(grep -E '^journal: (command 7|kill )' "$log")" = "journal: command 7
journal: kill kxsc-$tag
journal: kill kxex-$tag" ] || fail "the practice window's end step went otherwise"
    [ "$(count "$ended")" = 1 ] || fail "the host did not say that the run ends"
    [ "$(line_of "$ended")" -gt "$(line_of "^journal: kill kxex-$tag\$")" ] ||
        fail "the host ended the run before the end step was done"
else
    has "$ended" && fail "the host ended a run that ends by itself"
fi

if [ "$picture" = 1 ]; then
    has "^host: screenshot $shot saved\$" || fail "the screenshot was not reported saved"
    [ -z "$window" ] || [ "$(line_of "^host: window $window shown")" -lt "$(line_of '^host: screenshot ')" ] ||
        fail "the screenshot was taken before the window was shown"
    # A 1920x1080 PNG that is not one flat colour (its filtered rows hold more than a few byte values).
    python3 - "$shot" <<'EOF' || fail "the screenshot is not a picture of the screen"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit("not a PNG")
width, height = struct.unpack(">II", data[16:24])
if (width, height) != (1920, 1080):
    sys.exit("size %dx%d" % (width, height))
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
if len(set(zlib.decompress(idat))) <= 16:
    sys.exit("one flat colour")
EOF
fi

[ -n "${KXFLOW_VERBOSE:-}" ] && grep -v '^QCssParser' "$log"
echo "demo $case passed"
