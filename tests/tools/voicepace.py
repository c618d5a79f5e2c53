#!/usr/bin/python3
"""The stand-in voice keeps Open JTalk's pace: for every text a screen reader says, within 10 %.

usage: voicepace.py SPOKEN_TEXTS

For each text SPOKEN_TEXTS prints (as said, and as Orca frames it: a name with its role and the
full stop it adds, the last words as they are), and for Orca's own words, compares how long Open
JTalk's voice (nitech-jp-atr503-m001, speed 1, as speech-dispatcher runs it at Orca's default rate)
speaks with how long tools/voice/quietvoice.py stays silent for it. Prints the table; exits 1 if
any differs by more than 10 %, 77 when Open JTalk or its voice (in contrib) is not installed.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import wave

here = os.path.dirname(os.path.abspath(__file__))
# The source tree stays as checked out: no __pycache__ beside the modules.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(here, "..", "..", "tools", "voice"))
import quietvoice  # noqa: E402
import reading  # noqa: E402

VOICE = "/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice"
ORCA_WORDS = ["return", "願い プッシュボタン.", "キセラ 1点3 フレーム.", "通知.", "OK プッシュボタン."]


def spoken(work, text):
    with open(f"{work}/said.txt", "w", encoding="utf-8") as f:
        f.write(text)
    subprocess.run(["open_jtalk", "-x", reading.DICTIONARY, "-m", VOICE, "-r", "1", "-ow", f"{work}/said.wav",
                    f"{work}/said.txt"], check=True, capture_output=True)
    with wave.open(f"{work}/said.wav") as w:
        return w.getnframes() / w.getframerate()


def main():
    if shutil.which("open_jtalk") is None or not os.path.exists(VOICE):
        print("SKIP: Open JTalk or its voice (hts-voice-nitech-jp-atr503-m001, in contrib) is not installed")
        return 77
    if not reading.available():
        print("SKIP: mecab or Open JTalk's dictionary is not installed")
        return 77
    texts = []
    for line in subprocess.run([sys.argv[1]], capture_output=True, text=True, check=True).stdout.splitlines():
        kind, said, _ = line.split("\t")
        texts.append(said + " プッシュボタン." if kind == "name" else said)
    texts += ORCA_WORDS
    work = tempfile.mkdtemp(prefix="kisera-voicepace-")
    worst = 0.0
    try:
        reader = reading.Reader(work)
        print(f"{'Open JTalk':>10} {'stand-in':>9} {'diff':>7}  text")
        for text in texts:
            # What speech-dispatcher hands the voice: the ideographic space as a space.
            voiced = text.replace("　", " ")
            real = spoken(work, voiced)
            quiet = quietvoice.seconds(reader, voiced)
            diff = (quiet - real) / real
            worst = max(worst, abs(diff))
            print(f"{real:9.2f}s {quiet:8.2f}s {100 * diff:+6.1f}%  {voiced}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"largest difference: {100 * worst:.1f} %")
    return 1 if worst > 0.10 else 0


if __name__ == "__main__":
    sys.exit(main())
