#!/usr/bin/python3
"""Every text a screen reader can say of the program is heard as its reading, in Japanese.

usage: readings_test.py SPOKEN_TEXTS

SPOKEN_TEXTS prints each text as said, with its reading from the program's table (Texts.h,
text::Readings). Each goes through a private speech-dispatcher (the release's own Japanese text
rules, at Orca's default punctuation level, "most"), with the full stop Orca adds to words that end
in a letter or a digit; what the speech server hands its voice is then read with Open JTalk's
dictionary (tools/voice/reading.py). Each must read as the table says; none may have punctuation
read out (マル, テン, カンタンフ, ピリオド, or a quote's, bracket's or dot's name) or Latin letters
left to be spelled out; and no text may lack a reading. Exits 0 when all hold, 1 listing what did
not, 77 when speech-dispatcher, mecab or Open JTalk's dictionary is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
tools = os.path.join(here, "..", "..", "tools")
# The source tree stays as checked out: no __pycache__ beside the modules.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(tools, "voice"))
import reading  # noqa: E402

READ_OUT = re.compile(r"(^|\s)(マル|テン|カンタンフ|ピリオド|コーテーション|シングル|アポストロフィ|カッコ|カッコトジ|ドット)(\s|$)")
LATIN = re.compile(r"[A-Za-z]")


def skip(why):
    print(f"SKIP: {why}")
    sys.exit(77)


def start_speech_server(work):
    """speech-dispatcher with a module that says nothing, on a private sound server; returns the
    pids to stop and the server's log, whose lines give what it hands the voice."""
    started = subprocess.run(
        ["bash", "-c", 'source "$1/soundserver.sh" && soundserver_start "$2" && echo "$SOUNDSERVER_PID"', "_", tools,
         f"{work}/sound"], capture_output=True, text=True)
    if started.returncode != 0:
        sys.exit(f"no sound server: {started.stderr}")
    pids = [int(started.stdout.split()[-1])]
    os.environ["PULSE_SERVER"] = f"unix:{work}/sound/native"
    os.makedirs(f"{work}/speechd/modules")
    os.makedirs(f"{work}/log")
    with open("/etc/speech-dispatcher/speechd.conf", encoding="utf-8") as system:
        rules = [line for line in system if re.match(r"\s*SymbolsPreproc", line)]
    with open(f"{work}/speechd/speechd.conf", "w", encoding="utf-8") as conf:
        conf.write('LogLevel 5\nAudioOutputMethod "pulse"\nAddModule "quiet" "sd_generic" "quiet.conf"\n'
                   'DefaultModule "quiet"\nLanguageDefaultModule "ja" "quiet"\nDefaultLanguage "ja"\n')
        conf.writelines(rules)
    with open(f"{work}/speechd/modules/quiet.conf", "w", encoding="utf-8") as module:
        # The text only written to a file, with the dependency and rate lines the stand-in voice has:
        # speech-dispatcher 0.12's generic module given a bare "true" ended itself on some texts,
        # and the server went on with its espeak-ng fallback, which speaks in real time.
        module.write(f'GenericExecuteSynth "printf %s \\\'$DATA\\\' > {work}/said.txt"\nGenericCmdDependency "printf"\n'
                     'GenericLanguage "ja" "ja" "utf-8"\nAddVoice "ja" "MALE1" "quiet"\n'
                     'GenericRateAdd 1\nGenericRateMultiply 0.005\nGenericRateForceInteger 0\n')
    server = subprocess.Popen(["speech-dispatcher", "--run-single", "--timeout", "0", "-C", f"{work}/speechd",
                               "-S", f"{work}/sock", "-P", f"{work}/pid", "-L", f"{work}/log"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
    pids.append(server.pid)
    deadline = time.monotonic() + 60
    while not os.path.exists(f"{work}/sock"):
        if server.poll() is not None or time.monotonic() > deadline:
            stop(pids)
            sys.exit("speech-dispatcher did not start")
        time.sleep(0.05)
    return pids, f"{work}/log/speech-dispatcher.log"


def stop(pids):
    for pid in reversed(pids):
        try:
            os.kill(pid, 15)
        except ProcessLookupError:
            pass


def handed_to_voice(log_path, count):
    """The texts the server has handed its voice so far, in order (at least `count`)."""
    deadline = time.monotonic() + 10
    while True:
        with open(log_path, encoding="utf-8", errors="replace") as log:
            sent = [re.sub(r"<[^>]*>", "", m) for m in
                    re.findall(r"Command sent to output module: \|<speak>(.*)</speak>\|", log.read())]
        if len(sent) >= count or time.monotonic() > deadline:
            return sent
        time.sleep(0.02)


def main():
    for command in ("speech-dispatcher", "mecab"):
        if shutil.which(command) is None:
            skip(f"{command} is not installed")
    if not reading.available():
        skip("Open JTalk's dictionary (open-jtalk-mecab-naist-jdic) is not installed")
    import speechd

    rows = [line.split("\t") for line in
            subprocess.run([sys.argv[1]], capture_output=True, text=True, check=True).stdout.splitlines()]
    work = tempfile.mkdtemp(prefix="kisera-readings-")
    os.chmod(work, 0o711)  # the sound server may run as nobody: it must reach its own folder
    pids = []
    try:
        pids, log = start_speech_server(work)
        client = speechd.SSIPClient("readings", address=f"unix_socket:{work}/sock", autospawn=False)
        client.set_language("ja")
        client.set_punctuation(speechd.PunctuationMode.MOST)
        reader = reading.Reader(work)
        faults = []
        for n, (kind, said, kana) in enumerate(rows, 1):
            # Orca ends words that end in a letter or digit with a full stop; a name is followed by
            # the role, which Orca says.
            utterance = said + "." if kind == "words" and said[-1:].isalnum() else said
            client.speak(utterance)
            heard = handed_to_voice(log, n)
            if len(heard) < n:
                # The module has ended (the server then speaks through a fallback, in real time).
                with open(log, encoding="utf-8", errors="replace") as text:
                    errors = [line.strip() for line in text if "rror" in line][-3:]
                faults.append(f"{said!r}: not handed to the voice within 10 s: " + " / ".join(errors))
                break
            voiced = heard[n - 1]
            got = reader.reading(voiced)
            print(f"{kind:5} {said!r:44} -> {voiced!r:44} {got}")
            if kana == "?":
                faults.append(f"{said!r}: no reading in the table (text::Readings)")
            elif got != kana:
                faults.append(f"{said!r}: read {got}, not {kana}")
            if READ_OUT.search(voiced):
                faults.append(f"{said!r}: punctuation read out: {voiced!r}")
            if LATIN.search(voiced):
                faults.append(f"{said!r}: Latin letters spelled out: {voiced!r}")
        client.close()
    finally:
        stop(pids)
        shutil.rmtree(work, ignore_errors=True)
    if faults:
        print("FAIL:\n  " + "\n  ".join(faults), file=sys.stderr)
        return 1
    print(f"{len(rows)} texts read as the table says")
    return 0


if __name__ == "__main__":
    sys.exit(main())
