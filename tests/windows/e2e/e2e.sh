#!/bin/bash
# The Windows program end to end: kisera.exe under Wine on Xvfb, as an ordinary user, in a Wine
# prefix of the case's own (Japanese locale), clicked with xdotool; what Windows knows of its
# window and boxes is read with winprobe.exe (Wine's message box does not copy its text on Ctrl+C,
# Windows' does; so the text is read through the Windows API).
# A screen reader's own tool (msaareader.exe) reads and plays the program through MSAA alone.
# The case `form` runs the window's own tests (windows_form_tests.exe) in that prefix and display.
# usage: e2e.sh CASE KISERA_EXE WINPROBE_EXE [MSI | FORM_TESTS_EXE]
set -euo pipefail
case_name=$1 kisera_exe=$2 probe_exe=$3 msi=${4:-}
reader_exe=$(dirname "$probe_exe")/msaareader.exe
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../.." && pwd)
source "$top/tools/xdisplay.sh"
source "$top/tools/wine/wine.sh"
source "$top/tools/soundserver.sh"
source "$top/tests/support/play.sh"

work=$(mktemp -d /tmp/kisera-wine-e2e-XXXXXX)
chmod 0755 "$work"
wine_dir="$work/wine"
kisera_pid="" pulse_pid="" holder_pid=""
crashes="$wine_dir/crashes.txt"
cleanup() {
    [ -z "$holder_pid" ] || kill "$holder_pid" 2>/dev/null || true
    wine_stop "$wine_dir"
    [ -z "$kisera_pid" ] || wait "$kisera_pid" 2>/dev/null || true
    if [ -n "$pulse_pid" ]; then kill "$pulse_pid" 2>/dev/null || true; wait "$pulse_pid" 2>/dev/null || true; fi
    xdisplay_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM # ctest's time-out: the cleanup runs

fail() {
    echo "FAIL ($case_name): $*" >&2
    [ ! -s "$work/kisera.log" ] || { echo "--- the program's output:" >&2; tail -20 "$work/kisera.log" >&2; }
    [ ! -s "$crashes" ] || { echo "--- what winedbg saw of a crash:" >&2; grep -A20 '^Backtrace:' "$crashes" >&2; }
    exit 1
}

# Wine's screen is 1024 × 768 under Xvfb whatever Xvfb's size: the same size, so that the screen's
# centre, where boxes stand, is the same for both.
xdisplay_start 1024x768x24 || fail "no X server"
# A sound server of the case's own, as a player's machine has: Wine plays through it.
soundserver_start "$work/pulse" || fail "no sound server"
pulse_pid=$SOUNDSERVER_PID
mkdir -p "$wine_dir"
wine_start "$wine_dir" || fail "no Wine prefix: $(tail -5 "$wine_dir/wineboot.log" 2>/dev/null)"
# A program that crashes is reported by winedbg into $crashes (its registers and the crashing
# thread's backtrace), which a failure shows.
wine_run "$wine_dir" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ \
    /d "C:\\windows\\system32\\cmd.exe /c winedbg --auto %ld %ld >> Z:${crashes//\//\\} 2>&1" /f >/dev/null 2>&1 </dev/null ||
    fail "no crash report"
play="$wine_dir/play"
mkdir -p "$play"
cp -r "$top/data/dat" "$top/data/sav.dat" "$play/"
cp "$kisera_exe" "$play/kisera.exe"
cp "$probe_exe" "$wine_dir/winprobe.exe"
cp "$reader_exe" "$wine_dir/msaareader.exe"
as=$(wine_as)
give() { [ -z "$as" ] || chown -R nobody:nogroup "$@"; }
give "$wine_dir"
cd "$play"

start_kisera() {
    (cd "$play" && wine_run "$wine_dir" ./kisera.exe) >"$work/kisera.log" 2>&1 &
    kisera_pid=$!
}
probe() { wine_run "$wine_dir" "$wine_dir/winprobe.exe" "$@" 2>/dev/null | tr -d '\r'; }
reader() { wine_run "$wine_dir" "$wine_dir/msaareader.exe" "$@" 2>/dev/null | tr -d '\r'; }
# Keys as the player types them: to the window that has the X server's focus (XTEST).
type_keys() { xdotool windowfocus --sync "$(main_window | head -1)" key --delay 100 "$@"; }
focus_is() { [ "$(reader focus)" = "$1" ]; }
caption_is() { [ "$(xdotool getwindowname "$(main_window | head -1)" 2>/dev/null)" = "$1" ]; }
# A box as Windows knows it (the application's own window, a taskbar button of no size, bears the
# same title, so the X server's names cannot tell them apart).
box_handle() { probe boxhandle; }
has_box() { [ -n "$(box_handle)" ]; }
set_sav() { printf '%b' "$1" >sav.dat; give sav.dat; }
expect_sav() {
    local got
    got=$(od -An -c sav.dat | tr -s ' ')
    [ "$(cat sav.dat)" = "$(printf '%b' "$1")" ] || fail "sav.dat holds$got, not $1"
}

# Waits for a box, checks its icon and text through the Windows API, and dismisses it with Enter.
answer_box() {
    local icon=$1 expected=$2 box seen
    wait_for 60 has_box || fail "no box for '$expected'"
    box=$(box_handle)
    seen=$(probe box) || fail "the box for '$expected' went before it was read"
    [ "$(sed -n 1p <<<"$seen")" = "ノモリア" ] || fail "box caption: $(sed -n 1p <<<"$seen")"
    [ "$(sed -n 2p <<<"$seen")" = "$icon" ] || fail "box icon: $(sed -n 2p <<<"$seen"), not $icon"
    [ "$(sed -n '3,$p' <<<"$seen")" = "$expected" ] || fail "box says '$(sed -n '3,$p' <<<"$seen")', not '$expected'"
    # Enter, as a player answers, to the box, which has the focus; where the X server takes no key
    # for the box (seen with Wine 10), its OK button through the Windows API.
    box_closed() { [ "$(box_handle)" != "$box" ]; }
    xdotool key Return 2>/dev/null || true
    if ! wait_for 5 box_closed; then
        echo "Enter did not reach the box '$expected': its OK button is pressed instead"
        probe ok || true
    fi
    wait_for 30 box_closed || fail "box '$expected' did not close"
}

# Start-up that stopped before the music leaves no device to stop: the report follows the window.
answer_no_device() {
    answer_box error "MCI デバイスがありません."
}

# The places below are the client area's; where it stands on the screen is asked of Windows once the
# window is up (Wine 8 puts it at (3, 22) on a screen without a window manager, Wine 10 elsewhere).
origin_x="" origin_y=""
find_origin() {
    local facts
    facts=$(probe window) || fail "Windows sees no window"
    read -r origin_x origin_y < <(sed -n 's/^client 183 161 at \([0-9-]*\) \([0-9-]*\)$/\1 \2/p' <<<"$facts")
    [ -n "$origin_x" ] || fail "the client area: $facts"
}
click() { xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click 1; }

# Clicks the title panel, then the first two stars' wishes (40, 60, 120 and 20, 100, 160 on row
# 145, standing six ticks of 100 to 199 ms) until the caption says the game is cleared. The six
# clicks go in one xdotool call, a few milliseconds apart.
play_to_the_clear() {
    local title="" deadline=$((SECONDS + 60 * patience)) clicks=() x window
    window=$(main_window)
    find_origin
    click 90 80
    for x in 46 66 126 26 106 166; do
        clicks+=(mousemove $((origin_x + x)) $((origin_y + 150)) click 1)
    done
    while [ "$title" != "クリア!" ]; do
        [ $SECONDS -lt $deadline ] || fail "not cleared; caption '$title'"
        xdotool "${clicks[@]}"
        title=$(xdotool getwindowname "$window")
    done
}

case $case_name in
window)
    # The form as Windows sees it: a fixed dialog frame at the screen's corner, 183 × 161.
    start_kisera
    wait_for 60 has_main_window || fail "no window"
    facts=$(probe window) || fail "Windows sees no window"
    for fact in "visible yes" "caption yes" "sysmenu yes" "minimizebox no" "maximizebox no" "sizing no" \
                "dialogframe yes" "window 0 0" "title キセラ　1.3"; do
        grep -qx "$fact" <<<"$facts" || fail "not '$fact' in: $facts"
    done
    grep -qx 'client 183 161 at [0-9]* [0-9]*' <<<"$facts" || fail "client area: $facts"
    # The taskbar's one button is the application's, titled as it is; the form is owned by it.
    buttons=$(probe taskbar)
    [ "$buttons" = "$(printf 'button ノモリア\nowner ノモリア')" ] || fail "the taskbar: $buttons"
    # What Windows reads from the file: the version Explorer shows, and the manifest it applies at
    # the start (Common Controls 6 for the boxes' look, per-monitor DPI awareness).
    resources=$(probe resources "Z:${play//\//\\}\\kisera.exe")
    for fact in "file version 1.3.0.0" "product version 1.3.0.0" "file version text 1.3" "dpiAware true/pm" \
                "dpiAwareness PerMonitorV2, PerMonitor" "assembly Microsoft.Windows.Common-Controls"; do
        grep -qxF "$fact" <<<"$resources" || fail "not '$fact' in what Windows reads from kisera.exe: $resources"
    done
    # Before the title panel is clicked, a click on the picture's place reaches only the panel.
    find_origin
    click 90 40
    title=$(xdotool getwindowname "$(main_window)")
    [ "$title" = "キセラ　1.3" ] || fail "caption $title"
    # Ctrl+Q closes while the panel still stands.
    type_keys ctrl+q
    expect_exit 60
    expect_sav '1\r\n'
    ;;
clear)
    # A whole game with the mouse, then the two parting messages and the end.
    start_kisera
    wait_for 60 has_main_window || fail "no window"
    play_to_the_clear
    probe close
    answer_box none "願いがかないますように"
    answer_box none "夜が明けました"
    expect_exit 60
    expect_sav '1\r\n'
    ;;
milestone)
    # The fifth start greets before the window opens; the twentieth ends the program unseen.
    set_sav '4\r\nnotes\r\n'
    start_kisera
    answer_box none "ほしにねがいを"
    wait_for 60 has_main_window || fail "no window after the greeting"
    probe close
    expect_exit 60
    expect_sav '5\r\nnotes\r\n'
    set_sav '19\r\n'
    start_kisera
    answer_box none "夜はあけました"
    expect_exit 60
    expect_sav '20\r\n'
    ;;
readonly)
    # The read-only attribute: reported, the count not advanced, the window still opens.
    set_sav '4\r\n'
    chmod a-w sav.dat
    start_kisera
    answer_box error "ファイル \"Z:${play//\//\\}\\sav.dat\" を作成できません。$(probe reason 5)."
    wait_for 60 has_main_window || fail "no window after the failure"
    probe close
    answer_no_device
    expect_exit 60
    chmod u+w sav.dat
    expect_sav '4\r\n'
    ;;
sharing)
    # Another program holds sav.dat: without sharing it cannot be read; shared for reading only,
    # it is read but cannot be replaced. The count stays as it was either way.
    set_sav '7\r\n'
    for share in none read; do
        coproc HOLDER { wine_run "$wine_dir" "$wine_dir/winprobe.exe" hold sav.dat "$share" 2>/dev/null; }
        holder_pid=$HOLDER_PID
        read -r -t $((60 * patience)) line <&"${HOLDER[0]}" || fail "the holder did not open sav.dat"
        # A sharing violation (32), at the read or at the replacement.
        if [ "$share" = none ]; then
            text="ファイル \"Z:${play//\//\\}\\sav.dat\" は開けません。$(probe reason 32)."
        else
            text="ファイル \"Z:${play//\//\\}\\sav.dat\" を作成できません。$(probe reason 32)."
        fi
        start_kisera
        answer_box error "$text"
        wait_for 60 has_main_window || fail "no window after the failure"
        probe close
        answer_no_device
        expect_exit 60
        exec {HOLDER[1]}>&-
        wait "$holder_pid" 2>/dev/null || true
        holder_pid=""
        expect_sav '7\r\n'
    done
    ;;
together)
    # Two, then eight starts at once: every start is counted, none is lost (past the greetings,
    # so that every start opens its window).
    set_sav '20\r\n'
    total=20
    for starts in 2 8; do
        pids=()
        for _ in $(seq "$starts"); do
            (cd "$play" && wine_run "$wine_dir" ./kisera.exe) >>"$work/kisera.log" 2>&1 &
            pids+=($!)
        done
        total=$((total + starts))
        windows_up() { [ "$(xdotool search --onlyvisible --name '^キセラ　1\.3$' 2>/dev/null | wc -l)" -ge "$starts" ]; }
        wait_for $((120 * patience)) windows_up ||
            fail "$starts starts: not every window opened; $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' ' '); $(probe box | tr '\n' ' ')"
        # Every start is closed and ends. Eight media players opening at once on a busy machine may
        # leave one without a device: its report stands over its window, which takes no close
        # request while it does, and "MCI デバイスがありません." follows on the way out. Such a box is
        # said in the log and answered, and the windows still standing are asked again; any other
        # box is a fault, since the count is this case's point.
        all_ended() {
            local pid
            for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && return 1; done
            return 0
        }
        close_all() {
            local seen
            all_ended && return 0
            if has_box; then
                seen=$(probe box) || return 1 # gone meanwhile
                seen=${seen//$'\n'/ }
                [[ $seen == *MCI* ]] || fail "a box at $starts starts at once: $seen"
                echo "a media player's report at $starts starts at once: $seen"
                probe ok || true
            else
                probe close >/dev/null || true
            fi
            return 1
        }
        # The windows Windows knows, and what each thread of a start left is doing, as winedbg sees it.
        left() {
            local process
            echo "the windows: $(probe windows | tr '\n' ';')"
            for process in $(wine_run "$wine_dir" winedbg --command "info process" 2>/dev/null | tr -d '\r' |
                             grep "'kisera.exe'" | grep -o '[0-9a-f]\{8\}'); do
                printf 'bt all\ndetach\nquit\n' | wine_run "$wine_dir" winedbg "0x$process" 2>&1 | tr -d '\r' |
                    awk -v process="$(printf '%x' "0x$process")" \
                        '/^Backtracing for thread/ { id = $7; sub(/^0+/, "", id); keep = id == process } keep' || true
            done
        }
        wait_for 120 close_all || fail "$starts starts: not every start ended; $(left)"
        # How each start ended. Two ends that Wine brings about, both after the start has saved its
        # count and its window has gone (expect_sav below still checks every count), are said and let
        # pass; any other bad end fails the case:
        # - Wine 10.0's MPEG audio decoder frees its sample queue when it stops while the parser's
        #   stream may still be feeding it, and that stream then crashes (winedbg: RtlEnterCriticalSection
        #   in wg_sample_queue_begin_append, from transform_sink_receive), or waits for ever, which the
        #   program's end does not wait for.
        # - Wine 8's media player now and then never answers a stop under load; the program leaves it
        #   (MusicPlayer::Patience), and the end of a process whose threads are still inside it is
        #   brought down by a SIGSEGV in Wine's own thread teardown (the core: the signal handler over
        #   __wine_syscall_dispatcher, a GStreamer stream thread waiting in winegstreamer). No Windows
        #   exception is raised, so winedbg reports nothing: the process ends with status 139.
        crashed=0 torn=0
        for pid in "${pids[@]}"; do
            status=0
            wait "$pid" || status=$?
            case $status in
            0) ;;
            139) torn=$((torn + 1)) ;;
            *) crashed=$((crashed + 1)) ;;
            esac
        done
        if [ "$crashed" -gt 0 ]; then
            reported() { [ "$(grep -c '^Unhandled exception' "$crashes" 2>/dev/null || true)" -ge "$crashed" ]; }
            wait_for 60 reported || fail "$crashed of $starts starts ended badly, and winedbg reported no crash"
            [ "$(grep -c 'wg_sample_queue_begin_append' "$crashes")" -eq "$(grep -c '^Unhandled exception' "$crashes")" ] ||
                fail "$crashed of $starts starts ended badly, not all by Wine's decoder"
            echo "Wine 10.0's decoder brought $crashed of $starts starts down at their end (their stream fed it while it stopped)"
            : >"$crashes"
        fi
        [ "$torn" -eq 0 ] ||
            echo "Wine's own end brought $torn of $starts starts down (SIGSEGV, no Windows exception) after their windows had gone"
        expect_sav "$total\\r\\n"
    done
    ;;
startup)
    # Start-up failures: each reported with its text, and the window still opens.
    mv dat/0.bmp "$work/0.bmp"
    start_kisera
    answer_box error "ファイル \"Z:${play//\//\\}\\dat\\0.bmp\" は開けません。$(probe reason 2)."
    wait_for 60 has_main_window || fail "no window without the sky"
    probe close
    answer_no_device
    expect_exit 60
    mv "$work/0.bmp" dat/0.bmp
    printf 'abc\r\n' >sav.dat
    start_kisera
    answer_box error "'abc' は整数ではありません."
    wait_for 60 has_main_window || fail "no window after a count that is no number"
    probe close
    answer_no_device
    expect_exit 60
    expect_sav 'abc\r\n'
    # No song: the media player's own text for it, over the window, which did not wait for the
    # song; the start is still counted.
    set_sav '1\r\n'
    mv dat/rezizidaz.mp3 "$work/song.mp3"
    start_kisera
    wait_for 60 has_box || fail "no report without the song"
    seen=$(probe box) || fail "the report without the song went before it was read"
    [ "$(sed -n 2p <<<"$seen")" = error ] && [ -n "$(sed -n 3p <<<"$seen")" ] || fail "without the song: $seen"
    wait_for 30 has_main_window || fail "the window waited for the song's report"
    answer_box error "$(sed -n '3,$p' <<<"$seen")"
    probe close
    answer_no_device
    expect_exit 60
    expect_sav '2\r\n'
    mv "$work/song.mp3" dat/rezizidaz.mp3
    ;;
sound)
    # The song reaches the case's sound server from start-up, through Wine's media player; the
    # window closing stops it.
    streams() { pactl list sink-inputs 2>/dev/null | grep -c '^Sink Input #' || true; }
    playing() { [ "$(streams)" -ge 1 ]; }
    silent() { [ "$(streams)" -eq 0 ]; }
    parec -d null.monitor --raw --format=s16le --rate=22050 --channels=1 >"$work/heard.raw" 2>/dev/null &
    parec_pid=$!
    start_kisera
    wait_for 60 playing || fail "no stream on the sound server"
    wait_for 60 has_main_window || fail "no window"
    # Something other than silence is heard.
    heard() { [ "$(tr -d '\000' <"$work/heard.raw" | head -c 1 | wc -c)" -eq 1 ]; }
    wait_for 60 heard || fail "only silence was heard"
    probe close
    expect_exit 60
    silent || fail "the song went on after the program ended"
    kill "$parec_pid" 2>/dev/null || true
    wait "$parec_pid" 2>/dev/null || true
    ;;
keyboard)
    # A whole game with the keyboard alone: Enter on the title panel, which has the focus; the
    # star's first wish takes it; Tab and Shift+Tab among the wishes, Enter on each; Ctrl+Q
    # closes as the close box does. A night begun from the keyboard goes at the gentle pace, the
    # wishes standing long enough for this.
    start_kisera
    wait_for 60 has_main_window || fail "no window"
    wait_for 30 focus_is 1 || fail "the title panel does not have the focus: $(reader focus)"
    type_keys Return
    wait_for $((60 * patience)) focus_is 3 || fail "no star's first wish took the focus: $(reader focus)"
    type_keys Tab
    wait_for 10 focus_is 4 || fail "Tab: focus $(reader focus)"
    type_keys shift+Tab
    wait_for 10 focus_is 3 || fail "Shift+Tab: focus $(reader focus)"
    for next in 4 5; do
        type_keys Return
        wait_for 10 focus_is $next || fail "Enter did not move the focus on to $next: $(reader focus)"
    done
    type_keys Return
    wait_for $((60 * patience)) caption_is "クリア!" || fail "not cleared: $(xdotool getwindowname "$(main_window | head -1)")"
    type_keys ctrl+q
    answer_box none "願いがかないますように"
    answer_box none "夜が明けました"
    expect_exit 60
    expect_sav '1\r\n'
    ;;
reader)
    # What a screen reader sees through MSAA, then a whole game played through it alone: the
    # panel pressed by its default action, each wish by its own, what is said heard as it comes.
    start_kisera
    wait_for 60 has_main_window || fail "no window"
    wait_for 30 focus_is 1 || fail "the title panel does not have the focus"
    tree=$(reader tree) || fail "no accessible objects"
    description="押すと夜がはじまります　流れ星が来たら　三つの願いをかけてください　"
    for line in "window 10 クライアント | focusable | キセラ　1.3" \
                "1 43 プッシュ ボタン | focusable,focused | キセラ | $description | 押す" \
                "2 40 画像 | readonly | 夜空 |  | " \
                "3 43 プッシュ ボタン | invisible,focusable | 願い |  | 押す" \
                "5 43 プッシュ ボタン | invisible,focusable | 願い |  | 押す"; do
        grep -qxF "$line" <<<"$tree" || fail "not '$line' in the tree: $tree"
    done
    # The reader's tool gives up by itself after three minutes.
    heard=$(reader play) || fail "the reader's game did not end in a clear: $heard"
    echo "$heard"
    # Heard in this order: the star with its first wish, each wish made, the clear; the window
    # keeps its new name. Between them, the events a reader follows.
    expected=("focus 3 願い | 流れ星です　願いは3つ　" "state 3 focusable,focused,checked" "notice 願いをかなえました　のこり2つ　"
              "notice 願いをかなえました　のこり1つ　" "notice 願いをぜんぶかなえました　" "hide 3" "notice クリア　"
              "caption クリア!")
    i=0
    while IFS= read -r got; do
        if [ $i -lt ${#expected[@]} ] && [ "$got" = "${expected[$i]}" ]; then i=$((i + 1)); fi
    done <<<"$heard"
    [ $i -eq ${#expected[@]} ] || fail "not heard in order: '${expected[$i]}'"
    grep -qx "show 3" <<<"$heard" || fail "no wish was shown"
    probe close
    answer_box none "願いがかないますように"
    answer_box none "夜が明けました"
    expect_exit 60
    ;;
density)
    # At 96 and 192 dpi (200 %): the client area at the screen's density, the sky enlarged by
    # whole pixels; a move to a monitor of 144 dpi (150 %) takes its size, the corner kept; Alt+F4
    # closes. The sky, and every frame of a star, is two pixels, one colour each, so that a
    # smoothed enlargement would show a third.
    # A 2 × 1 bitmap of 24 bits: its header, its info header, then (BGR, a row padded to 8 bytes)
    # the left pixel 2040C0 and the right F0E010.
    printf '%b' 'BM\x3e\0\0\0\0\0\0\0\x36\0\0\0' \
        '\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x08\0\0\0\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0' \
        '\xc0\x40\x20\x10\xe0\xf0\0\0' >dat/0.bmp
    for frame in 1 2 3 4 5 6 7; do cp dat/0.bmp dat/$frame.bmp; done
    give dat
    for dpi in 96 192; do
        # The user's density and the hardware profile's, as winecfg may set them.
        for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
            wine_run "$wine_dir" reg add "$key" /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1 ||
                fail "LogPixels $dpi not set in $key"
        done
        wine_stop "$wine_dir" # the density is taken up by a new wineserver
        wine_start "$wine_dir" || fail "no Wine prefix at $dpi dpi: $(tail -5 "$wine_dir/wineboot.log" 2>/dev/null)"
        start_kisera
        wait_for 60 has_main_window || fail "no window at $dpi dpi"
        size=$((dpi / 96))
        client_is() { probe window | grep -qx "client $1 $2 at [0-9]* [0-9]*"; }
        wait_for 10 client_is $((183 * size)) $((161 * size)) || fail "client area at $dpi dpi: $(probe window | grep client)"
        read -r origin_x origin_y < <(probe window | sed -n 's/^client [0-9]* [0-9]* at \([0-9-]*\) \([0-9-]*\)$/\1 \2/p')
        click $((90 * size)) $((80 * size))
        # The sky's two pixels: the left half one colour up to the middle column, the right the
        # other from it on, nothing between.
        middle=$((183 * size / 2))
        sky_drawn() { [ "$(probe pixel $((middle + size)) 10)" = F0E010 ]; }
        wait_for 30 sky_drawn || fail "the sky at $dpi dpi: $(probe pixel $((middle + size)) 10)"
        for x in 0 $((middle - 1)) $((middle + 1)) $((183 * size - 1)); do
            colour=$(probe pixel $x $((144 * size)))
            want=2040C0
            [ $x -le $((middle - 1)) ] || want=F0E010
            [ "$colour" = "$want" ] || fail "at $dpi dpi, ($x, $((144 * size))) is $colour, not $want"
        done
        if [ "$dpi" = 96 ]; then
            probe dpi 144
            facts=$(probe window)
            grep -qx "client 275 242 at [0-9]* [0-9]*" <<<"$facts" || fail "at 144 dpi: $facts"
            grep -qx "window 0 0" <<<"$facts" || fail "the corner moved: $facts"
            probe close
        else
            type_keys alt+F4 # the system's close, from the keyboard
        fi
        expect_exit 60
    done
    ;;
form)
    # The window in the tests' own process, the song played by the tests' own device.
    [ -n "$msi" ] || fail "no form tests given"
    mkdir -p data
    cp "$msi" windows_form_tests.exe
    cp "$(dirname "$probe_exe")/testdevice.dll" data/
    give "$play"
    # Windows that no window manager manages, as Wine draws them itself: each goes at once, where a
    # managed one waits 2 s for a window manager to withdraw it (there is none), and the case makes
    # some thirty windows.
    wine_run "$wine_dir" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 </dev/null ||
        echo "the registry did not take the unmanaged windows: they go slower, each after 2 s"
    wine_run "$wine_dir" ./windows_form_tests.exe 2>&1 | tr -d '\r' | tee "$work/form.log" >&2 || true
    grep -q '^\[  PASSED  \]' "$work/form.log" && ! grep -q '^\[  FAILED  \]' "$work/form.log" ||
        fail "the window's tests failed"
    ;;
installer)
    # The installer: a package of the player's own, started from its Start-menu shortcut in the
    # player's folder, where the count lives; removing the program keeps the count, and installing
    # again takes it up.
    [ -n "$msi" ] || fail "no installer given"
    cp "$msi" "$wine_dir/kisera.msi"
    give "$wine_dir/kisera.msi"
    install() { wine_run "$wine_dir" msiexec /i "$wine_dir/kisera.msi" /qn >>"$work/msiexec.log" 2>&1; }
    remove() { wine_run "$wine_dir" msiexec /x "$wine_dir/kisera.msi" /qn >>"$work/msiexec.log" 2>&1; }
    install || fail "msiexec /i failed: $(tail -3 "$work/msiexec.log")"
    users="$wine_dir/prefix/drive_c/users"
    folder=$(find "$users" -path '*/AppData/Local/Kisera' -type d | head -1)
    [ -n "$folder" ] || fail "nothing installed under the player's AppData\\Local"
    for file in kisera.exe sav.dat dat/0.bmp dat/7.bmp dat/cl.bmp dat/rezizidaz.mp3; do
        [ -f "$folder/$file" ] || fail "not installed: $file"
    done
    shortcut=$(find "$users" -path '*Start Menu/Programs/Kisera.lnk' | head -1)
    [ -n "$shortcut" ] || fail "no Start-menu shortcut"
    # Played from the shortcut, as a player starts it: Wine's start returns at once, so the end
    # is the end of the prefix's kisera.exe (the program's files are in use until then).
    prefix_runs_kisera() {
        local environ
        for environ in /proc/[0-9]*/environ; do
            tr '\0' '\n' 2>/dev/null <"$environ" | grep -qxF "WINEPREFIX=$wine_dir/prefix" &&
                grep -q 'kisera\.exe' "${environ%environ}cmdline" 2>/dev/null && return 0
        done
        return 1
    }
    play_from_shortcut() {
        wine_run "$wine_dir" start /unix "$shortcut" >>"$work/kisera.log" 2>&1 || fail "start failed"
        wait_for 60 has_main_window || fail "no window from the shortcut"
        probe close
        wait_for 60 bash -c "! xdotool search --onlyvisible --name '^キセラ　1\\.3$' >/dev/null 2>&1" ||
            fail "the window did not go"
        kisera_ended() { ! prefix_runs_kisera; }
        wait_for 60 kisera_ended || fail "the program did not end"
    }
    play_from_shortcut
    [ "$(cat "$folder/sav.dat")" = "$(printf '1\r\n')" ] || fail "the count in the player's folder: $(cat "$folder/sav.dat")"
    remove || fail "msiexec /x failed: $(tail -3 "$work/msiexec.log")"
    [ ! -e "$folder/kisera.exe" ] && [ ! -e "$folder/dat" ] || fail "left after removal: $(ls "$folder")"
    [ -n "$(find "$users" -path '*Start Menu/Programs/Kisera.lnk')" ] && fail "the shortcut was left"
    [ "$(cat "$folder/sav.dat" 2>/dev/null)" = "$(printf '1\r\n')" ] || fail "the count was not kept on removal"
    install || fail "msiexec /i (again) failed: $(tail -3 "$work/msiexec.log")"
    [ "$(cat "$folder/sav.dat")" = "$(printf '1\r\n')" ] || fail "installing again replaced the count: $(cat "$folder/sav.dat")"
    play_from_shortcut
    [ "$(cat "$folder/sav.dat")" = "$(printf '2\r\n')" ] || fail "the count after installing again: $(cat "$folder/sav.dat")"
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
