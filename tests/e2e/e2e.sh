#!/usr/bin/env bash
# Plays the real program in Xvfb as a person would: clicks with xdotool, box texts through Ctrl+C and xclip.
# usage: e2e.sh CASE KISERA MAKE_FIXTURE XCLOSE
set -euo pipefail
case_name=$1 kisera=$2 make_fixture=$3 xclose=$4
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

source "$(dirname "$0")/../../tools/xdisplay.sh"
source "$(dirname "$0")/../../tools/soundserver.sh"
source "$(dirname "$0")/../../tools/accessbus.sh"
source "$(dirname "$0")/../../tools/voice/japanesevoice.sh"
source "$(dirname "$0")/../support/play.sh"

work=$(mktemp -d /tmp/kisera-e2e-XXXXXX)
kisera_pid=""
pulse_pid="" parec_pid="" weston_pid="" xclip_pid="" fuse_pid="" starts=()
cleanup() {
    # What a helper started and had no time to stop (Orca and the program, under orca_play.py).
    if [ -f "$work/pids" ]; then
        local helper
        for helper in $(cat "$work/pids"); do kill "$helper" 2>/dev/null || true; done
    fi
    for pid in "${starts[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [ -n "$pulse_pid" ] && kill -CONT "$pulse_pid" 2>/dev/null || true
    for pid in $parec_pid $pulse_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "$kisera_pid" ]; then
        kill "$kisera_pid" 2>/dev/null || true
        wait "$kisera_pid" 2>/dev/null || true
    fi
    stop_xclip
    japanesevoice_stop
    accessbus_stop
    xdisplay_stop
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    cd /
    if [ -n "$fuse_pid" ]; then
        fusermount3 -u "$work/disk" 2>/dev/null || fusermount -u "$work/disk" 2>/dev/null || true
        kill "$fuse_pid" 2>/dev/null || true
        wait "$fuse_pid" 2>/dev/null || true
    fi
    if mountpoint -q "$work/disk" 2>/dev/null; then umount "$work/disk" || umount -l "$work/disk"; fi
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The clipboard's owner while the test's text is on it: ours, stopped by its pid.
stop_xclip() {
    if [ -n "$xclip_pid" ]; then
        kill "$xclip_pid" 2>/dev/null || true
        wait "$xclip_pid" 2>/dev/null || true
        xclip_pid=""
    fi
}
set_clipboard() {
    stop_xclip
    printf '%s' "$1" | xclip -display "$DISPLAY" -quiet -i -selection clipboard >/dev/null 2>&1 &
    xclip_pid=$!
    wait_for 10 clipboard_is "$1" || fail "the clipboard did not take '$1'"
}

fail() {
    echo "FAIL ($case_name): $*" >&2
    [ -f "$work/kisera.log" ] && sed 's/^/  kisera: /' "$work/kisera.log" >&2
    exit 1
}

xdisplay_start 640x480x24 || fail "no display"

"$make_fixture" "$work/play"
cd "$work/play"

box_window() { xdisplay_window '^ノモリア$'; }
has_box() { [ -n "$(box_window)" ]; }
window_gone() { ! xdotool search --onlyvisible --name '^ノモリア$' 2>/dev/null | grep -qx "$1"; }
clipboard_is() { [ "$(timeout 2 xclip -display "$DISPLAY" -o -selection clipboard -t UTF8_STRING 2>/dev/null)" = "$1" ]; }

start_kisera() {
    "$kisera" "$@" >"$work/kisera.log" 2>&1 &
    kisera_pid=$!
}

# Waits for a box, checks its text through its own Ctrl+C, and dismisses it with Enter.
answer_box() {
    local expected=$1 box
    wait_for 30 has_box || fail "no box for '$expected'"
    box=$(box_window)
    set_clipboard x
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+c
    wait_for 10 clipboard_is "$expected" ||
        fail "box says '$(timeout 2 xclip -display "$DISPLAY" -o -selection clipboard 2>/dev/null)', not '$expected'"
    xdotool key Return
    wait_for 10 window_gone "$box" || fail "box '$expected' did not close"
}

close_main_window() {
    "$xclose" "$(main_window)"
}

click() { xdotool mousemove "$1" "$2" click 1; }

# Clicks the title panel, then the wishes of the first two stars until the caption says the game
# is cleared. SCALE is the screen's density: a person's clicks are in the screen's pixels.
play_to_the_clear() {
    local scale=$1 title="" deadline=$((SECONDS + 60 * patience))
    click $((90 * scale)) $((80 * scale)) # the title panel
    # The first two stars' wishes stand at 40, 60, 120 and at 20, 100, 160, on row 145, for six
    # ticks of 100 to 199 ms. All six clicks go in one xdotool call, a few milliseconds apart:
    # a process started for each click takes longer than the wishes stand on a loaded machine.
    local clicks=() x
    for x in 46 66 126 26 106 166; do clicks+=(mousemove $((scale * x)) $((scale * 150)) click 1); done
    while [ "$title" != "クリア!" ]; do
        [ $SECONDS -lt $deadline ] || fail "not cleared; caption '$title'"
        xdotool "${clicks[@]}"
        title=$(xdotool getwindowname "$(main_window)")
    done
}

# Clears the game with the keyboard alone, the pointer away from the window: Return presses the
# panel, and each Return then makes the focused wish, the focus moving on. A night begun by a key
# goes at the gentle pace (each star's wishes stand about 28 s), so a case whose point is not
# the mouse's timing does not race the mouse's 0.6 s on a busy machine. The three keys go once a
# second, as a person's would, each try one xdotool process: on a machine where the test gets
# little CPU, keys sent as fast as xdotool starts took the CPU the program needed to show the star.
play_to_the_clear_by_keyboard() {
    local title="" deadline=$((SECONDS + 180 * patience)) window
    window=$(main_window)
    xdotool mousemove 600 440
    xdotool windowfocus --sync "$window"
    xdotool key Return
    while [ "$title" != "クリア!" ]; do
        [ $SECONDS -lt $deadline ] || fail "not cleared; caption '$title'"
        title=$(xdotool key --delay 40 Return Return Return sleep 1 getwindowname "$window")
    done
}

# Closes a cleared game: its two parting messages, then the end.
close_the_cleared_game() {
    close_main_window
    answer_box "願いがかないますように"
    answer_box "夜が明けました"
    expect_exit
}

# A sound server of the test's own (tools/soundserver.sh), listened to with the real output modules.
start_sound_server() {
    unset PULSE_LATENCY_MSEC # the program's own buffer, whatever the caller's environment asks
    chmod 0755 "$work"
    soundserver_start "$work/pulse" || fail "no sound server"
    pulse_pid=$SOUNDSERVER_PID
}

# Records the null sink's monitor: what a listener would have heard.
start_recording() {
    parec -d null.monitor --raw --format=s16le --rate=22050 --channels=1 --latency-msec=20 >"$work/heard.raw" 2>"$work/parec.log" &
    parec_pid=$!
    # Listening before anything plays: the recorder's stream is on the server.
    wait_for 30 bash -c "pactl list source-outputs 2>/dev/null | grep -q 'application.process.id = \"$parec_pid\"'" ||
        fail "the recorder did not connect"
}

stop_recording() {
    kill -INT "$parec_pid" 2>/dev/null || true
    wait "$parec_pid" 2>/dev/null || true
    parec_pid=""
}

# Whether the program's stream is playing on the sound server, and under which name.
stream_listed() { pactl list sink-inputs 2>/dev/null | grep -q 'application.name = "Kisera"'; }
stream_gone() { ! stream_listed; }
# How many milliseconds of sound the program's stream holds on the sound server.
stream_buffer_ms() {
    pactl list sink-inputs 2>/dev/null | awk 'BEGIN { RS = "" } /application.name = "Kisera"/ {
        if (match($0, /Buffer Latency: [0-9]+ usec/)) { split(substr($0, RSTART, RLENGTH), f, " "); print int(f[3] / 1000) } }'
}
recorded_bytes() { stat -c %s "$work/heard.raw"; }

# A desktop session's accessibility as a screen reader finds it (tools/accessbus.sh).
start_accessibility_bus() {
    accessbus_start "$work" || fail "see above"
}

# The sanitizers' leak suppressions, when there are any, as a copy in the test's folder: readable
# by any user, and the case's own to extend. Fails when the run has none.
own_suppressions() {
    [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]*) ]] || return 1
    cp "${BASH_REMATCH[1]}" "$work/lsan.supp"
    export LSAN_OPTIONS=${LSAN_OPTIONS/"${BASH_REMATCH[1]}"/"$work/lsan.supp"}
}

main_windows() { xdotool search --onlyvisible --name '^キセラ　1\.3$' 2>/dev/null | wc -l; }
boxes() { xdotool search --onlyvisible --name '^ノモリア$' 2>/dev/null | wc -l; }

# Starts N programs at the same instant: each waits on a shared lock on the barrier file, held
# here until all N are waiting, then let go at once. Their pids are in `starts`.
start_together() {
    local n=$1 i
    starts=()
    exec 8>"$work/barrier"
    flock 8
    for i in $(seq "$n"); do
        (flock -s 9 && exec "$kisera") 9<"$work/barrier" >>"$work/kisera.log" 2>&1 &
        starts+=($!)
    done
    for pid in "${starts[@]}"; do wait_for 10 pgrep -P "$pid" flock >/dev/null || true; done
    flock -u 8
    exec 8>&-
}

# Closes every program `start_together` started, and checks that each ended well.
close_together() {
    local pid status
    for pid in "${starts[@]}"; do kill -TERM "$pid"; done
    for pid in "${starts[@]}"; do
        status=0
        wait "$pid" || status=$?
        [ "$status" -eq 0 ] || fail "a start ended with status $status"
    done
    starts=()
}

expect_sav() {
    [ "$(od -An -c sav.dat | tr -s ' ')" = "$(printf '%s' "$1" | od -An -c | tr -s ' ')" ] ||
        fail "sav.dat holds '$(cat sav.dat)'"
}

case "$case_name" in
clear)
    start_kisera
    wait_for 30 has_main_window || fail "no window"
    # The window carries the program's icon, for the task bar and the window list.
    # The square set follows the first paint. (Qt's X11 window hands window managers up to
    # 128 px; the installed theme icon goes to 256.)
    all_icons() { xprop -id "$(main_window)" _NET_WM_ICON | grep -q 'Icon (128 x 128)'; }
    wait_for 60 all_icons || fail "the window has no 128 x 128 icon"
    icons=$(xprop -id "$(main_window)" _NET_WM_ICON)
    for size in '34 x 31' '16 x 16' '32 x 32' '48 x 48'; do
        grep -q "Icon ($size)" <<<"$icons" || fail "the window has no $size icon"
    done
    play_to_the_clear 1
    # A box shown over the window belongs to it, carries the icon, stands centred on the screen,
    # and is wide enough for its caption.
    main=$(main_window)
    close_main_window
    wait_for 30 has_box || fail "no parting box"
    box=$(box_window)
    xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$main")" ||
        fail "the box is not the window's: $(xprop -id "$box" WM_TRANSIENT_FOR)"
    box_icon() { xprop -id "$box" _NET_WM_ICON | grep -q 'Icon (32 x 32)'; }
    wait_for 60 box_icon || fail "the box has no icon"
    eval "$(xdotool getwindowgeometry --shell "$box")"
    [ "$WIDTH" -ge 240 ] || fail "the box is $WIDTH px wide"
    [ $((X + WIDTH / 2 - 320)) -ge -1 ] && [ $((X + WIDTH / 2 - 320)) -le 1 ] || fail "the box is not centred: x $X, width $WIDTH"
    answer_box "願いがかないますように"
    answer_box "夜が明けました"
    expect_exit
    expect_sav $'1\r\n'
    ;;
density)
    # On a screen of twice the density the window is twice the size, and the player's clicks, in
    # the screen's pixels, land on the panel and the wishes drawn there.
    export QT_SCALE_FACTOR=2
    start_kisera
    wait_for 30 has_main_window || fail "no window"
    geometry=$(xdotool getwindowgeometry --shell "$(main_window)")
    grep -qx 'WIDTH=366' <<<"$geometry" && grep -qx 'HEIGHT=322' <<<"$geometry" || fail "size: $geometry"
    play_to_the_clear 2
    close_the_cleared_game
    expect_sav $'1\r\n'
    ;;
together)
    # Starts at the same instant in one play folder, rounds of 2, 4 and 8: each start gets a count
    # of its own, nothing is left beside "sav.dat", and no box appears.
    count=100
    printf '%s\r\nkeep\r\n' "$count" >sav.dat
    for n in 2 4 8; do
        for round in 1 2 3 4 5; do
            start_together "$n"
            wait_for 60 bash -c "[ \$(xdotool search --onlyvisible --name '^キセラ　1\\.3\$' 2>/dev/null | wc -l) -ge $n ]" ||
                fail "$n at once, round $round: $(main_windows) windows"
            count=$((count + n))
            expect_sav "$count"$'\r\nkeep\r\n'
            [ "$(boxes)" -eq 0 ] || fail "$n at once, round $round: a box"
            [ "$(ls -A)" = "$(printf 'dat\nsav.dat')" ] || fail "left in the folder: $(ls -A | tr '\n' ' ')"
            close_together
        done
    done
    # Four at once from the fourth start: the fifth is greeted once.
    printf '3\r\n' >sav.dat
    start_together 4
    three_and_a_greeting() { [ "$(main_windows)" -ge 3 ] && [ "$(boxes)" -ge 1 ]; }
    wait_for 60 three_and_a_greeting || fail "four at once: $(main_windows) windows, $(boxes) greetings"
    [ "$(boxes)" -eq 1 ] || fail "four at once: $(boxes) greeting boxes"
    answer_box "ほしにねがいを"
    wait_for 30 bash -c "[ \$(xdotool search --onlyvisible --name '^キセラ　1\\.3\$' 2>/dev/null | wc -l) -ge 4 ]" ||
        fail "four at once: $(main_windows) windows after the greeting"
    [ "$(boxes)" -eq 0 ] || fail "four at once: a second box"
    expect_sav $'7\r\n'
    close_together
    ;;
fat)
    # A play folder on a FAT file system (a USB stick or an SD card) through FUSE: the file system
    # keeps no mode, and every start is counted all the same.
    [ -c /dev/fuse ] && [ -r /dev/fuse ] && [ -w /dev/fuse ] || { echo "skipped: no /dev/fuse this user may open"; exit 77; }
    mkfs.vfat -C "$work/stick.img" 8192 >/dev/null
    mkdir "$work/disk"
    fusefat -f -o rw+ "$work/stick.img" "$work/disk" >"$work/fuse.log" 2>&1 &
    fuse_pid=$!
    wait_for 30 mountpoint -q "$work/disk" || fail "the FAT image was not mounted"
    cp -r dat sav.dat "$work/disk/"
    cd "$work/disk"
    for expected in 1 2; do
        start_kisera
        wait_for 30 has_main_window || fail "no window"
        has_box && fail "a box on start $expected: the count was not saved"
        expect_sav "$expected"$'\r\n'
        [ "$(ls -A)" = "$(printf 'dat\nsav.dat')" ] || fail "left in the folder: $(ls -A | tr '\n' ' ')"
        close_main_window
        expect_exit
    done
    ;;
terminal)
    # --help and --version answer on standard output and start nothing: no window, no count.
    for option in --help --version; do
        "$kisera" "$option" >"$work/out" 2>"$work/err" || fail "$option: exit status $?"
        [ -s "$work/out" ] && [ ! -s "$work/err" ] || fail "$option: '$(cat "$work/out")' / '$(cat "$work/err")'"
    done
    [ "$("$kisera" --version)" = "kisera 1.3" ] || fail "--version says '$("$kisera" --version)'"
    "$kisera" --help | grep -q '^使い方: kisera' || fail "--help says no usage"
    # No display to be reached: one plain line on standard error, status 1, no abort, no count.
    for display in "" ":$((RANDOM % 1000 + 2000))"; do
        status=0
        env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$kisera" >"$work/out" 2>"$work/err" || status=$?
        [ "$status" -eq 1 ] || fail "no display '$display': exit status $status"
        [ "$(wc -l <"$work/err")" -eq 1 ] || fail "no display '$display': said $(cat "$work/err")"
        grep -q '画面に接続できません (DISPLAY=.*、WAYLAND_DISPLAY=未設定)' "$work/err" ||
            fail "no display '$display': said $(cat "$work/err")"
    done
    # A Wayland display that is not there, and no X display.
    status=0
    env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="kisera-none-$$" XDG_RUNTIME_DIR="$work" \
        "$kisera" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] || fail "no Wayland display: $status, $(cat "$work/err")"
    grep -q "画面に接続できません (DISPLAY=未設定、WAYLAND_DISPLAY=\"kisera-none-$$\")" "$work/err" ||
        fail "no Wayland display: said $(cat "$work/err")"
    has_main_window && fail "a window was shown"
    expect_sav $'0\r\n'
    ;;
signals)
    # The session ending (SIGTERM), Ctrl+C (SIGINT) or the terminal closing (SIGHUP) ends the
    # program whatever it shows, with no box waiting for a player who is gone.
    ends_at_once() { # SIGNAL WHEN
        local sent_at
        sent_at=$(date +%s%N)
        kill "-$1" "$kisera_pid"
        wait_for 30 not_running || fail "$1 $2: the program did not end"
        echo "$1 $2: ended $(( ($(date +%s%N) - sent_at) / 1000000 )) ms after the signal"
        expect_exit
    }
    # After a clear, where the close box would say goodbye twice. The game is cleared with the
    # keyboard: this case is about the signals, not the mouse's timing.
    start_kisera
    wait_for 30 has_main_window || fail "no window"
    play_to_the_clear_by_keyboard
    ends_at_once TERM "after a clear"
    # While the first parting message waits for the player.
    start_kisera
    wait_for 30 has_main_window || fail "no window"
    play_to_the_clear_by_keyboard
    close_main_window
    wait_for 30 has_box || fail "no parting box"
    ends_at_once HUP "with a parting message open"
    # After a failed save, where closing reports the music device missing.
    expect_sav $'2\r\n'
    chmod 0444 sav.dat
    start_kisera
    answer_box "ファイル \"$PWD/sav.dat\" を作成できません。Permission denied."
    wait_for 30 has_main_window || fail "no window after the failure"
    ends_at_once INT "after a failed save"
    # While a box of start-up waits, before the window (a greeting, a failure report): the end
    # comes at once, and the window never shows.
    chmod 0644 sav.dat
    for box in greeting report; do
        if [ "$box" = greeting ]; then printf '4\r\n' >sav.dat; else chmod 0444 sav.dat; fi
        start_kisera
        wait_for 30 has_box || fail "no $box at start-up"
        ends_at_once TERM "with a $box open at start-up"
        chmod 0644 sav.dat
    done
    ;;
keyboard)
    # The keyboard alone, the pointer away from the window: Enter presses the panel, and then
    # each Enter makes the focused wish, the focus moving on, until the caption says "クリア!".
    start_kisera
    wait_for 30 has_main_window || fail "no window"
    play_to_the_clear_by_keyboard
    xdotool key ctrl+q
    answer_box "願いがかないますように"
    answer_box "夜が明けました"
    expect_exit
    expect_sav $'1\r\n'
    ;;
accessibility)
    # Played through the accessibility bus alone, as a screen reader's user plays it.
    start_accessibility_bus
    start_kisera
    wait_for 30 has_main_window || fail "no window"
    xdotool windowfocus --sync "$(main_window)" # as a window manager gives a new window the focus
    /usr/bin/python3 "$(dirname "$0")/a11y_play.py" "$kisera_pid" || fail "see above"
    close_the_cleared_game
    expect_sav $'1\r\n'
    ;;
screenreader | screenreader_missed | screenreader_voice)
    # A blind player's night, by ear: Orca says what happens (speech-dispatcher, espeak-ng) and the
    # player acts only on what it said (orca_play.py). It clears the first star, or lets it go
    # and clears the second.
    for needed in orca speech-dispatcher; do
        command -v "$needed" >/dev/null || { echo "SKIP: $needed is not installed"; exit 77; }
    done
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "SKIP: an Orca of this user runs already, and Orca starts only once per user"
        exit 77
    fi
    start_sound_server
    mkdir -p "$work/home" "$work/runtime"
    chmod 0700 "$work/runtime"
    export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
    start_accessibility_bus
    # A Japanese player's set-up: Orca and the program in a Japanese locale, speaking through
    # Open JTalk (or, without its voice, a stand-in that keeps its pace).
    japaneselocale "$work" || fail "see above"
    # The first two hear at Open JTalk's pace on every machine: a stand-in voice that keeps it.
    # screenreader_voice hears Open JTalk's own voice, where it is installed.
    voice=stand-in
    [ "$case_name" != screenreader_voice ] || voice=real
    status=0
    japanesevoice_start "$work" "$voice" || status=$?
    [ "$status" -ne 77 ] || { echo "SKIP: $JAPANESEVOICE_WHY"; exit 77; }
    [ "$status" -eq 0 ] || fail "see above"
    echo "voice: $JAPANESEVOICE"
    # With a screen reader listening to the keys, Qt's accessibility bridge (an application-wide
    # event filter in libQt6Gui) keeps a copy of each key event until the registry has answered,
    # and never frees one it still holds as the program ends: the release of the Return that
    # closes the last box (88 bytes, with its text). The bridge's own function is not exported and
    # has no name; the frame below it, Qt's dispatch to application-wide event filters, is the
    # narrowest that names it (the program installs no such filter), and only in these cases.
    if own_suppressions; then
        echo "leak:QCoreApplicationPrivate::sendThroughApplicationEventFilters" >>"$work/lsan.supp"
    fi
    which=first
    [ "$case_name" != screenreader_missed ] || which=second
    status=0
    /usr/bin/python3 "$(dirname "$0")/orca_play.py" "$work" "$kisera" "$(japanesevoice_log "$work")" "$which" || status=$?
    [ "$status" -ne 77 ] || exit 77
    [ "$status" -eq 0 ] || fail "see above"
    expect_sav $'1\r\n'
    ;;
milestone)
    printf '4\r\n' >sav.dat
    start_kisera
    wait_for 30 has_box || fail "no milestone box"
    has_main_window && fail "the window was shown before the milestone box"
    answer_box "ほしにねがいを"
    wait_for 30 has_main_window || fail "no window after the milestone"
    expect_sav $'5\r\n'
    close_main_window
    expect_exit
    ;;
twentieth)
    printf '19\r\n' >sav.dat
    start_kisera
    answer_box "夜はあけました"
    expect_exit
    has_main_window && fail "the window was shown"
    expect_sav $'20\r\n'
    ;;
readonly)
    printf '4\r\nkeep\r\n' >sav.dat
    chmod 0444 sav.dat
    start_kisera
    # A box at start-up, before the window, carries the program's icon too.
    wait_for 30 has_box || fail "no failure box"
    startup_box_icon() { xprop -id "$(box_window)" _NET_WM_ICON | grep -q 'Icon (34 x 31)'; }
    wait_for 60 startup_box_icon || fail "the start-up box has no icon"
    answer_box "ファイル \"$PWD/sav.dat\" を作成できません。Permission denied."
    wait_for 30 has_main_window || fail "no window after the failure"
    expect_sav $'4\r\nkeep\r\n'
    close_main_window
    answer_box "MCI デバイスがありません."
    expect_exit
    ;;
nomusic)
    rm dat/rezizidaz.mp3
    start_kisera
    answer_box "File access error. (code 22): No such file or directory."
    wait_for 30 has_main_window || fail "no window after the failure"
    close_main_window
    wait_for 30 bash -c "[ -z \"\$(xdotool search --onlyvisible --name '^キセラ' 2>/dev/null)\" ]" ||
        fail "the window stayed"
    answer_box "MCI デバイスがありません."
    expect_exit
    expect_sav $'1\r\n'
    ;;
fulldisk)
    # "sav.dat" on a small file system that is full: the save fails and the old file stays whole.
    mkdir "$work/disk"
    if ! mount -t tmpfs -o size=64k tmpfs "$work/disk" 2>/dev/null; then
        echo "skipped: no tmpfs can be mounted here (the injected write failure is tested instead)"
        exit 77
    fi
    printf '8\r\nkeep\r\n' >"$work/disk/sav.dat"
    ln -s "$PWD/dat" "$work/disk/dat"
    dd if=/dev/zero of="$work/disk/fill" bs=4k 2>/dev/null || true
    cd "$work/disk"
    start_kisera
    answer_box "ストリームへの書き込みエラー."
    wait_for 30 has_main_window || fail "no window after the failure"
    expect_sav $'8\r\nkeep\r\n'
    [ -z "$(ls sav.dat.* 2>/dev/null)" ] || fail "a temporary file was left"
    close_main_window
    answer_box "MCI デバイスがありません."
    expect_exit
    ;;
pipe)
    # A named pipe in the count's place: refused at once, and the window still opens.
    rm sav.dat
    mkfifo sav.dat
    start_kisera
    answer_box "ファイル \"$PWD/sav.dat\" は開けません。Illegal seek."
    wait_for 30 has_main_window || fail "no window after the failure"
    [ -p sav.dat ] || fail "the pipe was replaced"
    close_main_window
    answer_box "MCI デバイスがありません."
    expect_exit
    ;;
link)
    # "sav.dat" links to the player's own file elsewhere: that file counts on, the link stays.
    mkdir "$work/mine"
    printf '4\r\nnotes\r\n' >"$work/mine/count.txt"
    rm sav.dat
    ln -s "$work/mine/count.txt" sav.dat
    start_kisera
    answer_box "ほしにねがいを"
    wait_for 30 has_main_window || fail "no window after the milestone"
    [ -L sav.dat ] || fail "the link was replaced by a file"
    expect_sav $'5\r\nnotes\r\n'
    [ "$(ls -A "$work/mine")" = "count.txt" ] || fail "left beside the player's file: $(ls -A "$work/mine")"
    close_main_window
    expect_exit
    ;;
closedfolder)
    # A play folder the player may not write to, holding a count file the player may write:
    # the count is rewritten in place. Run as an ordinary user, since root writes anywhere.
    printf '1\r\n' >sav.dat
    chmod 0755 "$work" "$work/play"
    chmod 0666 sav.dat
    if [ "$(id -u)" -eq 0 ]; then
        run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
        chown root:root "$work/play"
        # The checkout may lie where nobody cannot enter (/root, a home of mode 0700): the
        # program and the sanitizers' suppressions are run from copies in the test's folder.
        cp "$kisera" "$work/kisera"
        kisera="$work/kisera"
        own_suppressions || true
    else
        run_as=()
        chmod 0555 "$work/play"
    fi
    HOME="$work" "${run_as[@]}" "$kisera" >"$work/kisera.log" 2>&1 &
    kisera_pid=$!
    wait_for 30 has_main_window || fail "no window"
    has_box && fail "a box: the count was not saved"
    expect_sav $'2\r\n'
    [ "$(ls -A)" = "$(printf 'dat\nsav.dat')" ] || fail "left in the folder: $(ls -A | tr '\n' ' ')"
    close_main_window
    expect_exit
    chmod 0755 "$work/play"
    ;;
arguments)
    # Qt's own options on the command line change nothing: the window is at (0, 0), 183 × 161.
    start_kisera -geometry 300x300+200+150 -reverse
    wait_for 30 has_main_window || fail "no window"
    geometry=$(xdotool getwindowgeometry --shell "$(main_window)")
    grep -qx 'X=0' <<<"$geometry" && grep -qx 'Y=0' <<<"$geometry" || fail "moved: $geometry"
    grep -qx 'WIDTH=183' <<<"$geometry" && grep -qx 'HEIGHT=161' <<<"$geometry" || fail "resized: $geometry"
    close_main_window
    expect_exit
    # Under another file name the window is still the program's for the desktop: its X11 instance
    # and class name the desktop entry.
    cp "$kisera" "$work/star-toy"
    "$work/star-toy" >"$work/kisera.log" 2>&1 &
    kisera_pid=$!
    wait_for 30 has_main_window || fail "no window under another name"
    class=$(xprop -id "$(main_window)" WM_CLASS)
    [ "$class" = 'WM_CLASS(STRING) = "kisera", "kisera"' ] || fail "under another name: $class"
    close_main_window
    expect_exit
    ;;
sound)
    # The tune is heard once, whole, from start-up: the recording equals libmpg123's decoding.
    start_sound_server
    start_recording
    start_kisera
    # Mixers list the stream under the program's name (its media name is libout123's own). The
    # sound output opens once the window is on the screen, so the window is there first.
    wait_for 30 stream_listed || fail "no stream named Kisera on the sound server"
    has_main_window || fail "the music started before the window was shown"
    # Half a second and more held by the stream: a playback thread or a sound server kept waiting
    # a moment on a busy machine does not let the tune run dry (libpulse's default holds 145 ms).
    buffered=$(stream_buffer_ms)
    [ "${buffered:-0}" -ge 400 ] || fail "the stream holds ${buffered:-no} ms of sound, less than the buffer asked for"
    wait_for 60 stream_gone || fail "the tune did not end"
    # What was played has reached the monitor once another half second of silence follows it.
    after=$(( $(recorded_bytes) + 22050 ))
    wait_for 30 bash -c "[ \$(stat -c %s '$work/heard.raw') -ge $after ]" || fail "the recording stalled"
    stop_recording
    # Up to 0.1 s of the start may go to the sink's rewind as the stream is mixed in.
    "$PCM_MATCH" dat/rezizidaz.mp3 "$work/heard.raw" 2205 || fail "what was heard is not the tune, once"
    close_main_window
    expect_exit

    # At a greeting, the music already plays when the box shows.
    printf '4\r\n' >sav.dat
    start_kisera
    wait_for 30 has_box || fail "no greeting"
    stream_listed || fail "no music when the greeting showed"
    has_main_window && fail "the window was shown before the greeting was answered"
    answer_box "ほしにねがいを"
    wait_for 30 has_main_window || fail "no window after the greeting"
    close_main_window
    expect_exit
    wait_for 10 stream_gone || fail "the tune played on after the program ended"

    # A long tune stops when the window closes, and the program ends well.
    "$make_fixture" "$work/long" 20
    cp "$work/long/dat/rezizidaz.mp3" dat/rezizidaz.mp3
    start_kisera
    wait_for 30 stream_listed || fail "no stream for the long tune"
    wait_for 30 has_main_window || fail "no window"
    close_main_window
    expect_exit
    wait_for 10 stream_gone || fail "the tune played on after the program ended"
    ;;
stalledsound)
    # A sound server that stops answering mid-tune holds nothing up: the program still ends.
    "$make_fixture" "$work/long" 20
    cp "$work/long/dat/rezizidaz.mp3" dat/rezizidaz.mp3
    start_sound_server
    start_kisera
    wait_for 30 stream_listed || fail "no stream on the sound server"
    wait_for 30 has_main_window || fail "no window"
    kill -STOP "$pulse_pid"
    closed_at=$(date +%s%N)
    close_main_window
    wait_for 10 not_running || fail "the program did not end while the sound server was stopped"
    echo "ended $(( ($(date +%s%N) - closed_at) / 1000000 )) ms after the close box"
    expect_exit
    ;;
wayland)
    # A Wayland session of the test's own (weston, headless): the program runs natively, its
    # window has the caption and the fixed size, and the start is counted. Weston offers no
    # way to close a client's window from outside, so the test ends the program as a session
    # does, with SIGTERM: the end is the program's own, with status 0, and the window is
    # destroyed on the way out.
    export XDG_RUNTIME_DIR="$work/wayland"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    socket="kisera-$$"
    weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
    weston_pid=$!
    wait_for 30 test -S "$XDG_RUNTIME_DIR/$socket" || { cat "$work/weston.log" >&2; fail "weston did not start"; }
    # Started under another file name: the app id still names the desktop entry.
    cp "$kisera" "$work/star-toy"
    kisera="$work/star-toy"
    DISPLAY="" WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client start_kisera
    # libwayland writes "xdg_toplevel@15.set_title(…)", and from 1.23 on "xdg_toplevel#15.…".
    toplevel() { grep -E "xdg_toplevel[@#][0-9]+\.$1" "$work/kisera.log"; }
    wait_for 30 toplevel 'set_title\("キセラ　1\.3"\)' >/dev/null || fail "no native window with the caption"
    toplevel 'set_app_id\("kisera"\)' >/dev/null || fail "the app id is not kisera: $(toplevel 'set_app_id' || true)"
    toplevel 'set_min_size\(183, 161\)' >/dev/null || fail "no fixed minimum size"
    toplevel 'set_max_size\(183, 161\)' >/dev/null || fail "no fixed maximum size"
    expect_sav $'1\r\n'
    kill -TERM "$kisera_pid"
    expect_exit
    toplevel 'destroy\(\)' >/dev/null || fail "the window was not closed on its way out"
    ;;
installed)
    # Installed into a prefix of its own, started through its launcher as a desktop would.
    cmake --install "$KISERA_BUILD_DIR" --prefix "$work/prefix" >/dev/null
    kisera="$work/prefix/games/kisera"
    export XDG_DATA_HOME="$work/xdg"
    # Started with a startup id, as a desktop's launcher does (StartupNotify=true): the program
    # tells the desktop its window is up, and the desktop stops showing it as starting.
    xev -root -event property >"$work/xev.log" 2>&1 &
    starts+=($!)
    xev_listens() { xprop -root -f _KISERA_E2E 8s -set _KISERA_E2E x && grep -q _KISERA_E2E "$work/xev.log"; }
    wait_for 10 xev_listens || fail "xev does not listen"
    DESKTOP_STARTUP_ID="kisera-e2e_TIME$$" start_kisera
    wait_for 30 has_main_window || fail "the installed program opened no window"
    wait_for 10 grep -q '_NET_STARTUP_INFO' "$work/xev.log" || fail "the startup notification was not completed"
    cmp -s "$work/prefix/share/kisera/dat/0.bmp" "$XDG_DATA_HOME/kisera/dat/0.bmp" || fail "no play folder"
    (cd "$XDG_DATA_HOME/kisera" && expect_sav $'1\r\n')
    close_main_window
    expect_exit
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "ok ($case_name)"
