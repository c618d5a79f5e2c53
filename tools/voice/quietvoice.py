#!/usr/bin/python3
"""A stand-in for Open JTalk's voice where its voice is not installed: silence as long as Open JTalk's speech.

usage: quietvoice.py TEXT_FILE WAV_FILE [RATE]

Writes WAV_FILE: silence for as long as Open JTalk (voice nitech-jp-atr503-m001, speed RATE,
1 by default) takes to say the text in TEXT_FILE, from the text's reading in Open JTalk's own
dictionary (reading.py): a fixed part (the voice's lead-in and ending silences), a part per mora
and a part per pause. The three figures were fitted to the voice's own output for the program's
texts (docs/ACCESSIBILITY.md, "Open JTalk's pace"); bench/voicepace.py measures both again.
"""
import os
import sys
import wave

# The source tree stays as checked out: no __pycache__ beside the modules.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reading  # noqa: E402

FIXED = 0.944      # s
PER_MORA = 0.1178  # s
PER_PAUSE = 0.494  # s
RATE = 22050       # Hz: the voice's own


def seconds(reader, text, speed=1.0):
    said = reader.reading(text)
    if not said:
        return 0.0
    return (FIXED + PER_MORA * reading.morae(said) + PER_PAUSE * reading.pauses(said)) / speed


def main():
    text_file, wav_file = sys.argv[1], sys.argv[2]
    speed = float(sys.argv[3]) if len(sys.argv) > 3 else 1.0
    with open(text_file, encoding="utf-8") as f:
        text = f.read()
    reader = reading.Reader(os.path.join(os.path.dirname(os.path.abspath(wav_file)), "quietvoice"))
    frames = int(seconds(reader, text, speed) * RATE)
    with wave.open(wav_file, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"\0\0" * frames)


if __name__ == "__main__":
    main()
