# A Japanese voice for a test's screen reader: a private speech server speaking Japanese with Open JTalk. Source it.
#
#   japanesevoice_start DIR VOICE
#                             writes a speech-dispatcher configuration under DIR that routes
#                             Japanese to Open JTalk, starts speech-dispatcher with it (its socket,
#                             pid file and log under DIR) and exports SPEECHD_ADDRESS. VOICE
#                             "real" is Open JTalk's own voice (its package is in contrib):
#                             speech-dispatcher's openjtalk module where the release has it, else a
#                             generic module that runs open_jtalk; status 77 with the reason in
#                             JAPANESEVOICE_WHY where it is not installed. VOICE "stand-in" is
#                             quietvoice.py, which says nothing for as long as Open JTalk would
#                             speak. Sets JAPANESEVOICE to "Open JTalk" or "stand-in". Returns
#                             only once the server listens (status 1, with the reason on standard
#                             error, if it cannot start). The speech goes to PulseAudio (PULSE_SERVER).
#   japanesevoice_log DIR     the server's log, whose lines tell what was spoken to its end:
#                             "Command sent to output module: |<speak>TEXT</speak>|", then
#                             "701 BEGIN", then "702 END" (heard whole) or "703 STOP" (cut short).
#   japanesevoice_stop        stops the server by its pid (the caller's EXIT trap).
#   japaneselocale DIR        exports LANG and LC_ALL as ja_JP.UTF-8, made under DIR with localedef
#                             (LOCPATH) where the system has no such locale.

JAPANESEVOICE="" JAPANESEVOICE_WHY="" JAPANESEVOICE_PID=""
JAPANESEVOICE_DICTIONARY=/var/lib/mecab/dic/open-jtalk/naist-jdic
JAPANESEVOICE_VOICE=/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice
JAPANESEVOICE_MODULES=/usr/lib/speech-dispatcher-modules

japanesevoice_log() { echo "$1/speechd-log/speech-dispatcher.log"; }

japanesevoice_start() {
    local dir=$1 here i module
    JAPANESEVOICE_WHY=""
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    mkdir -p "$dir/speechd/modules" "$dir/speechd-log" "$dir/voice"
    if ! [ -s "$JAPANESEVOICE_DICTIONARY/sys.dic" ]; then
        echo "Open JTalk's dictionary (open-jtalk-mecab-naist-jdic) is not installed" >&2
        return 1
    fi
    if [ "$2" = real ]; then
        JAPANESEVOICE="Open JTalk"
        [ -s "$JAPANESEVOICE_VOICE" ] ||
            JAPANESEVOICE_WHY="Open JTalk's voice (hts-voice-nitech-jp-atr503-m001, in contrib) is not installed"
        command -v open_jtalk >/dev/null || JAPANESEVOICE_WHY="open_jtalk (open-jtalk) is not installed"
        [ -z "$JAPANESEVOICE_WHY" ] || return 77
    else
        command -v mecab >/dev/null || { echo "mecab is not installed" >&2; return 1; }
        JAPANESEVOICE="stand-in"
    fi
    if [ "$JAPANESEVOICE" = "Open JTalk" ] && [ -x "$JAPANESEVOICE_MODULES/sd_openjtalk" ]; then
        module='AddModule "openjtalk" "sd_openjtalk" "openjtalk.conf"'
        printf 'OpenjtalkDictionaryDirectory "%s"\nOpenjtalkVoice "%s"\n' \
            "$JAPANESEVOICE_DICTIONARY" "$JAPANESEVOICE_VOICE" >"$dir/speechd/modules/openjtalk.conf"
    else
        # speech-dispatcher's generic module: the text in a file, then the voice's sound played.
        # Its rate (-100 to 100, 0 by default) becomes Open JTalk's speed (0.5 to 1.5).
        local synth
        if [ "$JAPANESEVOICE" = "Open JTalk" ]; then
            synth="open_jtalk -x $JAPANESEVOICE_DICTIONARY -m $JAPANESEVOICE_VOICE -r \$RATE -ow $dir/voice/said.wav $dir/voice/said.txt"
        else
            synth="/usr/bin/python3 $here/quietvoice.py $dir/voice/said.txt $dir/voice/said.wav \$RATE"
        fi
        module='AddModule "openjtalk" "sd_generic" "openjtalk.conf"'
        cat >"$dir/speechd/modules/openjtalk.conf" <<CONF
GenericExecuteSynth "printf %s \'\$DATA\' > $dir/voice/said.txt && $synth && \$PLAY_COMMAND $dir/voice/said.wav"
GenericCmdDependency "${synth%% *}"
GenericLanguage "ja" "ja" "utf-8"
AddVoice "ja" "MALE1" "nitech"
GenericRateAdd 1
GenericRateMultiply 0.005
GenericRateForceInteger 0
CONF
    fi
    {
        echo 'LogLevel 5'
        echo 'AudioOutputMethod "pulse"'
        echo "$module"
        echo 'DefaultModule "openjtalk"'
        echo 'LanguageDefaultModule "ja" "openjtalk"'
        echo 'DefaultLanguage "ja"'
        # The release's own text rules: punctuation read out as the system's configuration says.
        grep -E '^[[:space:]]*SymbolsPreproc' /etc/speech-dispatcher/speechd.conf || true
    } >"$dir/speechd/speechd.conf"
    speech-dispatcher --run-single --timeout 0 -C "$dir/speechd" -S "$dir/speechd.sock" -L "$dir/speechd-log" \
        -P "$dir/speechd.pid" >"$dir/speechd.out" 2>&1 &
    JAPANESEVOICE_PID=$!
    for i in $(seq 1800); do # 90 s: it listens once its module has started
        [ -S "$dir/speechd.sock" ] && break
        kill -0 "$JAPANESEVOICE_PID" 2>/dev/null || break
        sleep 0.05
    done
    if ! [ -S "$dir/speechd.sock" ]; then
        echo "speech-dispatcher did not start:" >&2
        cat "$dir/speechd.out" >&2
        return 1
    fi
    export SPEECHD_ADDRESS="unix_socket:$dir/speechd.sock"
}

japanesevoice_stop() {
    if [ -n "$JAPANESEVOICE_PID" ]; then
        kill "$JAPANESEVOICE_PID" 2>/dev/null || true
        # It closes its voice modules on the way out; one that does not answer must not hold the test.
        local i
        for i in $(seq 200); do kill -0 "$JAPANESEVOICE_PID" 2>/dev/null || break; sleep 0.05; done
        kill -KILL "$JAPANESEVOICE_PID" 2>/dev/null || true
        wait "$JAPANESEVOICE_PID" 2>/dev/null || true
        JAPANESEVOICE_PID=""
    fi
}

japaneselocale() {
    local dir=$1
    if ! locale -a 2>/dev/null | grep -qiE '^ja_JP\.utf-?8$'; then
        mkdir -p "$dir/locale"
        localedef -i ja_JP -f UTF-8 "$dir/locale/ja_JP.UTF-8" >/dev/null 2>&1 ||
            [ -d "$dir/locale/ja_JP.UTF-8" ] || { echo "no ja_JP.UTF-8 locale (localedef failed)" >&2; return 1; }
        export LOCPATH="$dir/locale"
    fi
    # For the programs this shell starts; the shell itself may not find a locale made under
    # LOCPATH after it started, and would only say so.
    export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 2>/dev/null
    unset LANGUAGE
}
