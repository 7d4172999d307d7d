# Shared by the screen reader tests (the desktop program's and the web page's): a private
# X screen under openbox with the accessibility bus enabled and Orca listening, and what
# Orca has said. Sourced after x_session.sh, inside the test's private D-Bus session.

# Starts the session in a new work folder; exits the test where any part does not start.
start_orca_session() {
    make_work_folder
    trap 'exit 1' TERM INT HUP

    # Orca refuses to start beside another Orca of the same user. Another screen reader test
    # (of another build's test run too) holds this lock while it runs; any other Orca of the
    # user is waited for to finish. The lock is held by a process of its own, stopped with the
    # session, so that none of the session's processes holds it (an X server left behind by
    # a test that was killed would), and it lets go after ten minutes whatever happens.
    flock --close -w 200 "${TMPDIR:-/tmp}/truth-tables-orca-$(id -u).lock" \
        sh -c 'echo "$$" >"$0"; exec sleep 600' "$work/lock-holder" &
    local locker=$!
    retry 2100 eval '[ -s "$work/lock-holder" ] || ! kill -0 "$locker" 2>/dev/null'
    if [ ! -s "$work/lock-holder" ]; then
        echo "another screen reader test held the lock for 200 s"
        exit 1
    fi
    session_pids+=("$(cat "$work/lock-holder")" "$locker")
    if ! retry 1200 eval '! pgrep -u "$(id -u)" -x orca >/dev/null'; then
        echo "another Orca of this user ran on for two minutes: $(pgrep -a -u "$(id -u)" -x orca)"
        exit 1
    fi

    # Orca's settings and everything it or its helpers write stay in the work folder, those of
    # the services the session's bus starts for them too (dconf, the accessibility bus).
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
    export XDG_CACHE_HOME=$work/home/.cache
    mkdir -p "$HOME"
    private_session_services || { echo "the session's bus took no environment for its services"; exit 1; }

    start_x_server 1366x768 96 || exit 1
    start_window_manager openbox || exit 1

    # What a desktop does when the pupil switches the screen reader on: the accessibility bus
    # is enabled, which Qt reads when the program starts.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null ||
        { echo "the accessibility bus did not start"; exit 1; }

    # Orca writes its debug log through Python's buffered files: to a terminal line by line, to a
    # file in blocks of 8 KB. script(1) gives it a terminal and copies each line to the log at once.
    script -qfc "exec orca --debug-file=/dev/tty" "$work/orca.log" </dev/null >/dev/null 2>&1 &
    script_pid=$!
    orca_pid=$(retry 50 pgrep -P "$script_pid") || { echo "Orca did not start"; exit 1; }
    session_pids=("$orca_pid" "$script_pid" "${session_pids[@]}")

    # Orca greets the pupil once it listens.
    retry 600 eval '[ "$(spoken_count)" -gt 0 ]' || { echo "Orca said nothing: $(tail -n 20 "$work/orca.log")"; exit 1; }
}

# Every utterance so far, one a line, without Orca's voice settings.
utterances() {
    tr -d '\r' <"$work/orca.log" | grep -a "SPEECH OUTPUT: '" |
        sed -E "s/^.*SPEECH OUTPUT: '//; s/' ?(\{[^}]*\} ?)*\$//"
}
spoken_count() { utterances | wc -l; }
