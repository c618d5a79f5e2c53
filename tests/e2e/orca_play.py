#!/usr/bin/python3
"""Plays a night as a blind Japanese player would: by ear, through Orca and a Japanese voice, with the keyboard.

Starts Orca (its preferences and log under WORK) at its default settings, then the program, and
acts only on what was heard: the texts speech-dispatcher's voice spoke to their end (its log,
SPEECH_LOG; what was cut short was not heard). It presses Return on the title panel 0.5 s after
hearing what pressing it does; then, 0.5 s after the end of the words that bring the first wish
(the wish, its role and the star), presses Return three times 0.4 s apart. With `second` it lets
the first star go and does the same for the second. It checks that nothing of the window's own
name is said between the panel's press and the first wish, that the star's words are heard whole,
that the star is cleared, that "クリア" is heard to its end within 2 s of the clear (the window's
new name), and that both parting boxes are read, the second after a mouse click on the first's OK.
Prints the times it measured. Exits 0 when all held, 1 with the reason and what was heard
otherwise.

usage: orca_play.py WORK KISERA SPEECH_LOG [first | second]
"""
import os
import pty
import re
import shutil
import subprocess
import sys
import threading
import time
from datetime import datetime

import pyatspi

# Orca's words differ a little from version to version ("push button." in 43, "button." in 48):
# the patterns take both.

# In Japanese: Orca's role names, and the full stop it adds, which the voice reads ピリオド.
END = r"( ピリオド)?"
# Orca 48 (Debian 13) says "button" in English even in Japanese: its translation has no word for it.
BUTTON = r"((プッシュ)?ボタン|(push )?button)" + END
FRAME = r"フレーム" + END

REACTION = 0.5  # after the speech, as a listening player reacts
KEY_GAP = 0.4   # between two presses

work, kisera, speech_log = sys.argv[1], sys.argv[2], sys.argv[3]
clear_the_first = sys.argv[4:] == ["first"]
heard = []      # (when read, when it ended, what) for every text spoken to its end
begun = []      # (when, what) for every text the voice began
cut = []        # (when, what) for every text cut short
WALL_TO_MONOTONIC = time.time() - time.monotonic()
events = []     # (Orca's own time, line) for the accessibility events Orca received
lock = threading.Lock()
processes = []


def log_time(line):
    found = re.match(r"(\d\d):(\d\d):(\d\d\.\d+) - ", line)
    if not found:
        return None
    h, m, s = found.groups()
    return int(h) * 3600 + int(m) * 60 + float(s)


def read_orca_log(fd, copy):
    """Orca's debug log, line by line as Orca writes it (a terminal gets every line at once; a
    file would get it in blocks, seconds late): the accessibility events Orca received."""
    pending = b""
    while True:
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return
        if not chunk:
            return
        copy.write(chunk)
        copy.flush()
        pending += chunk
        *lines, pending = pending.split(b"\n")
        for raw in lines:
            line = raw.decode("utf-8", "replace").rstrip("\r")
            if "EVENT MANAGER: " in line and " for [" in line:
                with lock:
                    events.append((log_time(line), line))


def speech_time(line):
    """The wall-clock time of a line of speech-dispatcher's log ("[Thu Dec 17 00:10:22 2026 : 920587]"),
    on the monotonic clock."""
    found = re.match(r"\[(\w+ \w+ +\d+ \d\d:\d\d:\d\d \d+) : (\d+)\]", line)
    if not found:
        return None
    wall = time.mktime(time.strptime(found.group(1), "%a %b %d %H:%M:%S %Y")) + int(found.group(2)) / 1e6
    return wall - WALL_TO_MONOTONIC


def read_speech_log(path):
    """The ear: speech-dispatcher's log, as it grows. A text is heard when the voice reports its
    end ("702 END"); one cut short ("703 STOP") was not heard whole and is kept apart."""
    while not os.path.exists(path):
        time.sleep(0.01)
    text = None
    with open(path, encoding="utf-8", errors="replace") as log:
        pending = ""
        while True:
            chunk = log.read()
            if not chunk:
                time.sleep(0.01)
                continue
            pending += chunk
            *lines, pending = pending.split("\n")
            for line in lines:
                sent = re.search(r"Command sent to output module: \|<speak>(.*)</speak>\|", line)
                if sent:
                    text = re.sub(r"<[^>]*>", "", sent.group(1)).strip()
                    continue
                event = re.search(r"Event from output module.*\|(70\d) (BEGIN|END|STOP)", line)
                if not event or text is None:
                    continue
                at = speech_time(line)
                with lock:
                    if event.group(2) == "BEGIN":
                        begun.append((at, text))
                    elif event.group(2) == "END":
                        heard.append((time.monotonic(), at, text))
                        text = None
                    else:
                        cut.append((at, text))
                        text = None


def transcript():
    with lock:
        start = heard[0][1] if heard else 0
        return "\n".join([f"  {at - start:7.2f} {text}" for _, at, text in heard] +
                         ["  cut short:"] + [f"  {at - start:7.2f} {text}" for at, text in cut])


def started(process):
    """Kept, and written down for the test's own clean-up should this script be stopped."""
    processes.append(process)
    with open(f"{work}/pids", "a") as pids:
        pids.write(f"{process.pid}\n")


def stop_all():
    for p in reversed(processes):
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()


def keep_logs():
    """Orca's and the voice's logs, into the folder KISERA_KEEP_LOGS names, when it is set."""
    keep = os.environ.get("KISERA_KEEP_LOGS")
    if keep:
        os.makedirs(keep, exist_ok=True)
        for log in (f"{work}/orca.log", speech_log):
            if os.path.exists(log):
                shutil.copy(log, keep)


def fail(reason):
    print(f"FAIL (screen reader): {reason}\nHeard:\n{transcript()}", file=sys.stderr)
    keep_logs()
    stop_all()
    sys.exit(1)


def hear(pattern, since, seconds=30, what=None):
    """Waits for speech matching `pattern` among what was said after index `since`; returns its
    index. What Orca says decides, not the clock."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        with lock:
            for i in range(since, len(heard)):
                if re.search(pattern, heard[i][2]):
                    return i
        if processes and processes[0].poll() is not None:
            with open(f"{work}/orca.out", encoding="utf-8", errors="replace") as out:
                said = out.read().strip()
            if "Another screen reader process is already running" in said:
                print("SKIP: an Orca of this user started meanwhile, and Orca starts only once per user")
                stop_all()
                sys.exit(77)
            fail(f"Orca ended (status {processes[0].returncode}): {said}")
        time.sleep(0.01)
    fail(f"Orca did not say {what or pattern!r} within {seconds} s")


def clear_limit():
    """How soon "クリア" must be heard after the clear: 2 s. Orca 43 (Debian 12) is told the
    window's new name without its text (Qt 6.4), and so hears of the clear only through a
    notification, which it opens with the word 通知 and a full stop it reads out (2.4 s): 4.5 s."""
    version = subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout
    found = re.search(r"(\d+)\.", version)
    return 4.5 if found and int(found.group(1)) < 45 else 2.0


def midnight():
    """Orca's log gives the time of day: the wall clock's start of today."""
    now = time.localtime()
    return time.mktime((now.tm_year, now.tm_mon, now.tm_mday, 0, 0, 0, 0, 0, -1))


def said_count():
    with lock:
        return len(heard)


def react_to(index, after_key=None):
    """Waits until REACTION after the speech was heard (and KEY_GAP after the last key)."""
    at = heard[index][1] + REACTION
    if after_key is not None:
        at = max(at, after_key + KEY_GAP)
    time.sleep(max(0.0, at - time.monotonic()))


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
    return time.monotonic()


def window(name):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], capture_output=True, text=True)
    ids = found.stdout.split()
    return ids[0] if ids else None


def ok_button_centre():
    """Where the box's OK button is on the screen, as the accessibility tree places it."""
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.name != "kisera":
            continue
        # By the role itself: its name is "push button" in Debian 12's AT-SPI, "button" in 13's.
        button = pyatspi.findDescendant(app, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "OK")
        if button is not None:
            box = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return box.x + box.width // 2, box.y + box.height // 2
    return None


def main():
    os.makedirs(f"{work}/orca", exist_ok=True)
    master, slave = pty.openpty()
    copy = open(f"{work}/orca.log", "wb")
    orca = subprocess.Popen(["orca", "-u", f"{work}/orca", "--debug-file", os.ttyname(slave)],
                            stdin=subprocess.DEVNULL, stdout=open(f"{work}/orca.out", "wb"),
                            stderr=subprocess.STDOUT)
    started(orca)
    threading.Thread(target=read_orca_log, args=(master, copy), daemon=True).start()
    threading.Thread(target=read_speech_log, args=(speech_log,), daemon=True).start()
    hear(r".", 0, 60, "that it is on")

    program = subprocess.Popen([kisera], stdout=open(f"{work}/kisera.log", "wb"), stderr=subprocess.STDOUT)
    started(program)
    deadline = time.monotonic() + 30
    while not (main := window("^キセラ　1\\.3$")):
        if time.monotonic() > deadline:
            fail("no window")
        time.sleep(0.05)
    subprocess.run(["xdotool", "windowfocus", "--sync", main], check=True)  # as a window manager does

    # The title panel: its name, then what pressing it does.
    panel = hear(rf"^キセラ {BUTTON}", 0, 30, "the title panel")
    told = hear(r"^押すと夜がはじまります 流れ星が来たら 三つの願いをかけてください", panel, 15,
                "what pressing the panel does")
    react_to(told)
    pressed = key("Return")
    since = said_count()

    # The words that bring the first wish: the wish and its role, and the star, heard whole.
    star = hear(r"流れ星です 願いは3つ", since, 60, "the first star")
    wish = hear(rf"^願い {BUTTON}", since, 1, "the first wish, before the star's words")
    with lock:
        before = [text for _, _, text in heard[since:star + 1]]
        heard_at = heard[star][1] - pressed
    if wish > star:
        fail("the star's words came before the wish's")
    if any(re.search(r"キセラ|1点3", text) for text in before):
        fail(f"the window's name was said before the first wish: {before}")
    if not clear_the_first:  # let go; the second star is the one cleared
        gone = hear(r"^流れ星は行ってしまいました", star, 60, "the first star gone")
        star = hear(r"流れ星です 願いは3つ", gone, 60, "the second star")
        hear(rf"^願い {BUTTON}", gone, 1, "the second star's first wish")
    # When the star's first wish took the focus, as Orca was told (its log gives the time of day):
    # the last such event before its words ended.
    wish_focused = None
    with lock:
        words_end = heard[star][1]
        for at, line in events:
            when = at + midnight() - WALL_TO_MONOTONIC if at is not None else None
            # "[push button | 願い]" in Orca 43's log, "[button: '願い']" in 48's.
            if when and pressed < when < words_end and "state-changed:focused" in line \
                    and re.search(r"\| 願い\]|: '願い'\]", line):
                wish_focused = when
    with lock:
        lost = [text for _, text in cut if re.search(r"流れ星です", text)]
    if lost:
        fail("the star's words were cut short")

    # Three presses, by ear: 0.5 s after the words, then 0.4 s apart.
    react_to(star)
    presses = [key("Return")]
    for _ in range(2):
        time.sleep(max(0.0, presses[-1] + KEY_GAP - time.monotonic()))
        presses.append(key("Return"))

    # The clear: the window's new name, and "クリア" heard to its end.
    cleared = hear(rf"^クリア{END}$", star, 60, "the clear")
    renamed = None
    deadline = time.monotonic() + 5
    while renamed is None and time.monotonic() < deadline:
        with lock:
            for at, line in events:
                if re.search(r"EVENT MANAGER: (Queued )?object:property-change:accessible-name for \[frame", line) \
                        and "priority level" not in line and at is not None \
                        and at + midnight() - WALL_TO_MONOTONIC > presses[0]:
                    renamed = at + midnight() - WALL_TO_MONOTONIC
                    break
        time.sleep(0.05)
    if renamed is None:
        fail("the window's new name was not told")
    with lock:
        late = heard[cleared][1] - renamed
        gone_words = [text for _, _, text in heard if "行ってしまいました" in text]
    if gone_words and clear_the_first or len(gone_words) > 1:
        fail("the star went without a clear")
    shown = f"{words_end - wish_focused:.2f} s after the wish took the focus" if wish_focused else "(focus not logged)"
    print(f"screen reader ({'first' if clear_the_first else 'second'} star): its words heard to their end "
          f"{shown}; the first star's {heard_at:.2f} s after the panel's press; the wishes made "
          f"{presses[-1] - presses[0]:.2f} s after the first press, the clear {renamed - presses[-1]:.2f} s after "
          f"the last (time to spare); 'クリア' heard {late:.2f} s after the clear")
    if late > clear_limit():
        fail(f"'クリア' was heard {late:.2f} s after the clear (at most {clear_limit()} s)")

    # The caption changes once, not on every tick: over two seconds of ticks after the clear (a dozen),
    # the window's name changes once, or twice where the bridge tells of one title twice (Qt 6.8:
    # once for the widget, once more a little later). Orca logs each event as it takes it
    # ("EVENT MANAGER: object:…" in 43, "EVENT MANAGER: Queued object:…" in 48), and again as it
    # handles it.
    def renames():
        with lock:
            return [line for _, line in events
                    if re.search(r"EVENT MANAGER: (Queued )?object:property-change:accessible-name for \[frame", line)
                    and "priority level" not in line]
    time.sleep(2.0)
    if not 1 <= len(renames()) <= 2:
        fail(f"the window's name changed {len(renames())} times:\n" + "\n".join(renames()))

    # The parting boxes: the first closed with the mouse, the second read in full all the same.
    since = said_count()
    key("ctrl+q")
    first = hear(r"願いがかないますように", since, 30, "the first parting box")
    react_to(first)
    since = said_count()
    centre = ok_button_centre()
    if centre is None:
        fail("the first box's OK button is not in the accessibility tree")
    subprocess.run(["xdotool", "mousemove", str(centre[0]), str(centre[1]), "click", "1"], check=True)
    second = hear(r"夜が明けました", since, 30, "the second parting box")
    react_to(second)
    key("Return")
    try:
        status = program.wait(30)
    except subprocess.TimeoutExpired:
        fail("the program did not end")
    if status != 0:
        fail(f"the program ended with status {status}")
    print("screen reader: every moment was said\n" + transcript())
    stop_all()


if __name__ == "__main__":
    try:
        main()
    except SystemExit:
        raise
    except BaseException as error:  # a helper that broke: say what, and stop what we started
        fail(f"{type(error).__name__}: {error}")
