# Wine for the tests and tools: a prefix of the caller's own, never the user's. Source it.
#
#   wine_start DIR     makes a 64-bit prefix in DIR/prefix (Japanese locale, no crash dialog, no
#                      question about Mono or Gecko) and starts its wineserver; as root, everything
#                      runs as nobody, an ordinary user, and DIR is given to nobody; wineboot's
#                      output stays in DIR/wineboot.log
#   wine_env DIR       prints the environment (NAME=VALUE lines) a program of that prefix runs with
#   wine_run DIR PROGRAM [ARGUMENTS]
#                      runs a Windows program in the prefix and returns its status
#   wine_stop DIR      ends every Windows program of the prefix (its wineserver knows them: all
#                      were started in it by the caller), then stops the wineserver by its pid and
#                      waits until it has written its registry and gone, then ends any process of
#                      the prefix still running; safe to call more than once
#
# The wineserver is started by us, in the foreground (so that its pid is the server's), persistent
# and with its output to /dev/null: one that Wine starts itself would keep the caller's pipes open
# after the test (ctest waits for them).

# The loader and the server, by where each release puts them: Debian 12 and 13 in /usr/lib/wine
# (12's /usr/bin/wine wants the 32-bit loader too), unstable in the multiarch folder, with no
# wineserver on the PATH.
wine_loader() {
    local loader
    for loader in /usr/lib/wine/wine64 /usr/lib/x86_64-linux-gnu/wine/wine; do
        [ -x "$loader" ] && { echo "$loader"; return; }
    done
    command -v wine
}

wine_server() {
    local server
    for server in /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver /usr/lib/x86_64-linux-gnu/wine/wineserver; do
        [ -x "$server" ] && { echo "$server"; return; }
    done
    command -v wineserver
}

wine_env() {
    local dir=$1
    echo "WINEPREFIX=$dir/prefix"
    echo "WINEARCH=win64"
    echo "WINEDEBUG=-all"
    echo "WINEDLLOVERRIDES=mscoree,mshtml="
    echo "HOME=$dir"
    echo "LANG=ja_JP.UTF-8"
    echo "LC_ALL=ja_JP.UTF-8"
    echo "LOCPATH=$dir/locale"
}

# The command prefix that runs as an ordinary user.
wine_as() {
    if [ "$(id -u)" -eq 0 ]; then
        echo "setpriv --reuid=nobody --regid=nogroup --clear-groups --"
    fi
}

wine_run() {
    local dir=$1
    shift
    local -a environment
    mapfile -t environment < <(wine_env "$dir")
    # shellcheck disable=SC2046
    env "${environment[@]}" $(wine_as) "$(wine_loader)" "$@"
}

wine_start() {
    local dir=$1 as
    mkdir -p "$dir/locale"
    # A Japanese locale of the prefix's own: Wine takes the system's texts and code page from it.
    localedef -i ja_JP -f UTF-8 "$dir/locale/ja_JP.UTF-8" 2>/dev/null || true
    as=$(wine_as)
    if [ -n "$as" ]; then
        chmod 0755 "$dir"
        chown -R nobody:nogroup "$dir"
    fi
    local -a environment
    mapfile -t environment < <(wine_env "$dir")
    # shellcheck disable=SC2086
    env "${environment[@]}" $as "$(wine_server)" -f -p >/dev/null 2>&1 </dev/null &
    echo $! >"$dir/wineserver.pid"
    # What wineboot says is kept (DIR/wineboot.log): a start that fails shows why.
    wine_run "$dir" wineboot -i >"$dir/wineboot.log" 2>&1 </dev/null || return 1
    # A crash waits for nobody: no dialog.
    wine_run "$dir" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1 </dev/null
}

wine_stop() {
    local dir=$1 pid
    [ -s "$dir/wineserver.pid" ] || return 0
    pid=$(cat "$dir/wineserver.pid")
    rm -f "$dir/wineserver.pid"
    local -a environment
    mapfile -t environment < <(wine_env "$dir")
    # shellcheck disable=SC2046
    env "${environment[@]}" $(wine_as) "$(wine_server)" -k >/dev/null 2>&1 </dev/null || true
    kill "$pid" 2>/dev/null || true
    # The server was started by us but may run as nobody: wait until its pid is gone.
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    # A program of the prefix that started while the server went down may wait for ever for a new
    # one (seen: rpcss.exe, on the pipe of a server that never came): whatever still runs in this
    # prefix is ended.
    local process
    for process in /proc/[0-9]*; do
        # (2> before <: a process gone meanwhile is no error worth a line)
        tr '\0' '\n' 2>/dev/null <"$process/environ" | grep -qxF "WINEPREFIX=$dir/prefix" || continue
        kill -9 "${process#/proc/}" 2>/dev/null || true
    done
}
