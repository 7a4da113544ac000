#!/usr/bin/env bash
# run-flow.sh FLOW HOST SAMPLES: one whole run of the demo host, as a user would
# run it, on the display the caller gives (tests/run-xvfb.sh).
#   exam_exit         the exam window, from start to a confirmed exit
#   practice_exit     the practice window, from start to a confirmed exit
#   exam_mainprocess  the exam window, ended by the end of the watched main process
# The run starts its own stand-ins for the platform's processes (copies of
# sleep under names of its own) and its own loopback HTTP server for the
# download; all of them end by themselves, and the trap ends them sooner.
set -uo pipefail

host=$2
samples=$3

# Called exam, practice or mainprocess below.
case "$1" in
exam_exit) flow=exam data="$samples/exam" ;;
practice_exit) flow=practice data="$samples/practice" ;;
exam_mainprocess) flow=mainprocess data="$samples/exam" ;;
*)
    echo "run-flow: unknown flow $1" >&2
    exit 2
    ;;
esac
command -v python3 >/dev/null || {
    echo "run-flow: python3 is needed for the download server" >&2
    exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/kxflow.XXXXXXXX")
tag=$(basename "$work" | tr -cd 'A-Za-z0-9' | cut -c7-)
log="$work/host.log"
declare -A pids=()
server_pid=""
watched_pid=""

cleanup() {
    for pid in "${pids[@]}" $watched_pid; do
        kill -9 "$pid" 2>/dev/null
    done
    # timeout passes TERM on to the server; a KILL would leave the server running.
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
    return 0
}
trap cleanup EXIT

# Bash tells of every job that a signal ended; the polls below hide that, so
# the verdict goes to fd 3, the caller's stderr (closed for the processes
# started below, so that none of them holds the caller's output open).
exec 3>&2
run_name=$flow

. "$(dirname "$0")/waiting.sh"

# ---- the platform's processes ------------------------------------------------
mkdir -p "$work/bin"
declare -A names=(
    [sc]="kxsc-$tag"
    [taskbar]="kxtb-$tag"
    [exam]="kxex-$tag"
    [main]="kxmain-$tag"
)
hostcopy="$work/bin/kxhost-$tag"
cp "$host" "$hostcopy"
for role in sc taskbar exam main; do
    # The practice window's own process is the host itself.
    [ "$flow" = practice ] && [ "$role" = exam ] && continue
    cp "$(command -v sleep)" "$work/bin/${names[$role]}"
    "$work/bin/${names[$role]}" 300 3>&- &
    pids[$role]=$!
done
[ "$flow" = practice ] && names[exam]=$(basename "$hostcopy")

# ---- the download server -------------------------------------------------------
mkdir -p "$work/www" "$work/download"
head -c 300000 /dev/urandom >"$work/www/handout.bin"
timeout 300 python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/www" >"$work/http.log" 2>&1 3>&- &
server_pid=$!
port=""
for _ in $(seq 50); do
    port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/http.log" | head -n1)
    [ -n "$port" ] && break
    sleep 0.2
done
[ -n "$port" ] || fail "the download server did not start: $(cat "$work/http.log")"

urlencode() { python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$1"; }
download_name="讲义-$tag.bin"
page_url="file://$samples/page/index.html?autodownload=$(urlencode "http://127.0.0.1:$port/handout.bin")&name=$(urlencode "$download_name")"
questions=$(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1], encoding="utf-8"))["data"]["questions"]))' \
    "$data/json/ExamData/PaperInfo.json")

# ---- the run ---------------------------------------------------------------------
trigger="$work/exit-now"
args=(--data "$data" --journal --report-every 700 --quit-after 120000
    --setting "scProcess=${names[sc]}" --setting "taskbarExe=${names[taskbar]}"
    --setting "examProcess=${names[exam]}" --setting "mainProcess=${names[main]}"
    --setting "downloadDir=$work/download" --config "试卷预览=$page_url")
[ "$flow" = mainprocess ] || args+=(--exit-when "$trigger")
# O_APPEND, so that this script's own markers land between the host's lines.
: >"$log"
# TMPDIR: the host's private runtime folder stays in the work folder, also when
# the practice run's end step kills the host.
LC_ALL=C.UTF-8 TMPDIR="$work" "$hostcopy" "${args[@]}" "kxhost,paper01,srv01,1,C1001,A2001" >>"$log" 2>&1 3>&- &
watched_pid=$!

case "$flow" in
practice) wait_for 60 '^host: window QDefaultDesktop shown 1924x1084 at -2,-2 \(the practice window\)$' ;;
*) wait_for 60 "^host: window QExamDesktop shown 1920x40 at 0,0 \\(the exam window's title bar; " ;;
esac
wait_for 90 "^js: rendered $questions questions\$"
wait_for 90 '^js: download (finished|failed)'
grep -qxF "js: download finished $work/download/$download_name" "$log" ||
    fail "the download did not finish in the download folder"
cmp -s "$work/www/handout.bin" "$work/download/$download_name" || fail "the downloaded file differs from the served one"

if [ "$flow" = practice ]; then
    wait_for 10 '^host: countdown none$'
    grep -q '^host: countdown [0-9]' "$log" && fail "the practice window shows a countdown"
else
    # Two reports with different digits, counting down.
    deadline=$((SECONDS + 20))
    while [ "$(grep -oE '^host: countdown [0-9]{2}:[0-9]{2}:[0-9]{2}$' "$log" | sort -u | wc -l)" -lt 2 ]; do
        [ $SECONDS -ge $deadline ] && fail "the countdown did not change"
        sleep 0.2
    done
    mapfile -t digits < <(grep -oE '^host: countdown [0-9]{2}:[0-9]{2}:[0-9]{2}$' "$log" | cut -d' ' -f3)
    first=${digits[0]} last=${digits[-1]}
    [[ "$last" < "$first" ]] || fail "the countdown did not count down ($first, then $last)"
    [[ "$first" < "01:30:01" && "$first" > "01:28:00" ]] || fail "the countdown started at $first, not near 01:30:00"
fi

if [ "$flow" = mainprocess ]; then
    echo "flow: main process ends" >>"$log"
    kill "${pids[main]}"
    wait "${pids[main]}" 2>/dev/null
    unset 'pids[main]'
else
    echo "flow: exit" >>"$log"
    touch "$trigger"
fi

deadline=$((SECONDS + 60))
{
    while ! gone "$watched_pid"; do
        [ $SECONDS -ge $deadline ] && fail "the host did not end"
        sleep 0.2
    done
    wait "$watched_pid"
} 2>/dev/null
host_rc=$?
watched_pid=""

# ---- what happened after the trigger ------------------------------------------------
after=$(sed -n '/^flow: /,$p' "$log")
sequence=$(grep -E '^(journal: |host: window .* hidden)' <<<"$after" | sed -E 's/^(journal|host): //; s/ [0-9]+x[0-9]+ at .*$//')
case "$flow" in
exam | mainprocess)
    expected="command 19 21
command 7
kill ${names[sc]}
kill ${names[taskbar]}
stop 22
window QExamDesktop hidden
kill ${names[exam]}"
    ;;
practice)
    expected="window QDefaultDesktop hidden
command 10 [6]
command 7
kill ${names[sc]}
kill ${names[exam]}"
    ;;
esac
[ "$sequence" = "$expected" ] || fail "the end step went
$sequence
instead of
$expected"

# Every box of the run, also those before the trigger.
messages=$(grep -E '^message: ' "$log")
case "$flow" in
mainprocess) [ -z "$messages" ] || fail "the end of the main process asked: $messages" ;;
*) [ "$messages" = 'message: confirm "" "您尚未交卷，确定退出？"' ] || fail "the exit asked: ${messages:-nothing}" ;;
esac

grep -q '^host: quit-after reached$' "$log" && fail "the host ran into its safety net"
case "$flow" in
practice)
    # The end step's last kill names the host itself.
    [ "$host_rc" = 137 ] || fail "the host ended with $host_rc, not by its own kill"
    grep -q '^host: event loop ended' "$log" && fail "the host's event loop ended before the kill"
    ;;
*)
    [ "$host_rc" = 0 ] || fail "the host ended with $host_rc"
    grep -qxF 'host: event loop ended (0)' "$log" || fail "the host's event loop did not end by itself"
    ;;
esac

# The processes the end step names are ended; the others run on.
case "$flow" in
practice)
    killed=(sc)
    kept=(taskbar main)
    ;;
*)
    killed=(sc taskbar exam)
    kept=()
    [ "$flow" = exam ] && kept=(main)
    ;;
esac
for role in "${killed[@]}"; do
    gone "${pids[$role]}" || fail "${names[$role]} still runs"
    wait "${pids[$role]}" 2>/dev/null
    rc=$?
    [ "$rc" = 137 ] || fail "${names[$role]} ended with $rc, not by a kill"
    unset "pids[$role]"
done
for role in "${kept[@]}"; do
    gone "${pids[$role]}" && fail "${names[$role]} was ended too"
done

[ -n "${KXFLOW_VERBOSE:-}" ] && grep -v '^QCssParser' "$log"
echo "flow $flow passed"
