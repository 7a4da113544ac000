# Sourced by the flow scripts. They set $run_name (for the verdict), $log (the
# output being watched) and $watched_pid (the process that writes it, empty
# while none runs), and open fd 3 on their own stderr for the verdict.

# fail MESSAGE: the verdict with the run's output, then the end of the script.
fail() {
    echo "FAIL ($run_name): $*" >&3
    if [ -f "$log" ]; then
        echo "---- output of the run ----" >&3
        grep -v '^QCssParser' "$log" >&3
    fi
    exit 1
}

# gone PID: whether a process of ours is gone (reaped, or a zombie waiting for us).
gone() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)
    [ -z "$state" ] || [ "$state" = Z ]
}

# wait_for SECONDS PATTERN: until $log holds a line matching PATTERN.
wait_for() {
    local deadline=$((SECONDS + $1))
    while ! grep -qE -- "$2" "$log" 2>/dev/null; do
        [ -n "$watched_pid" ] && gone "$watched_pid" && fail "the run ended while waiting for: $2"
        [ $SECONDS -ge $deadline ] && fail "timed out waiting for: $2"
        sleep 0.2
    done
}
