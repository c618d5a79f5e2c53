#!/usr/bin/python3
"""Plays a night as a blind player would: by ear, through Orca, with the keyboard.

Starts Orca (its preferences and log under WORK), then the program in the current folder, and acts
only on what Orca has said (its debug log: "SPEECH OUTPUT"), half a second after hearing it, with
key presses at least 0.4 s apart. With `second` it lets the first star go and makes the three
wishes of the second (its wishes stand 7.4 s); with `first` it makes those of the first (4.3 s,
the shortest of the night's first stars). It checks what is said at each moment: the title panel
and what pressing it does, the star and its wishes, each wish made and how many are left, the star
gone, the clear ("クリア!" within 1 s of the star's end) and both parting boxes read in full, the
second after a mouse click on the first's OK. Exits 0 when all was said, 1 with the reason and
what was said otherwise.

usage: orca_play.py WORK KISERA [first | second]
"""
import os
import pty
import re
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
BUTTON = r"(プッシュ)?ボタン" + END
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


def fail(reason):
    print(f"FAIL (screen reader): {reason}\nOrca said:\n{transcript()}", file=sys.stderr)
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

    # The first star: its wishes, and how many.
    star = hear(r"^流れ星です 願いは3つ", told, 60, "the first star")
    hear(rf"^願い {BUTTON}", told, 15, "the first wish taking the focus")
    if not clear_the_first:  # let go; the second star is the one cleared
        gone = hear(r"^流れ星は行ってしまいました", star, 30, "the first star gone")
        star = hear(r"^流れ星です 願いは3つ", gone, 60, "the second star")

    # Its three wishes made, by ear.
    react_to(star, pressed)
    pressed = key("Return")
    for left in ("2", "1"):
        made = hear(rf"^願いをかなえました のこり{left}つ", star, 15, f"a wish made, {left} left")
        react_to(made, pressed)
        pressed = key("Return")
    all_made = hear(r"^願いをぜんぶかなえました", star, 15, "every wish made")
    # The star's end: its wishes go and the focus goes back to the window, which Orca says.
    went = hear(rf"^(キセラ 1点3|クリア) {FRAME}", all_made, 30, "the window taking the focus back")
    cleared = hear(rf"^クリア{END}$", all_made, 30, "the clear")
    with lock:
        lost = [text for _, _, text in heard[star:cleared] if "行ってしまいました" in text]
        late = heard[cleared][1] - heard[went][1]
        stood = heard[went][1] - heard[star][1]
        spare = heard[went][1] - heard[all_made][1]
    if lost:
        fail("the star went without a clear")
    print(f"screen reader: the wishes were said to stand {stood:.2f} s, all made {spare:.2f} s before they "
          f"went; 'クリア!' said {late:.3f} s after")
    if late > 1.0:
        fail(f"'クリア!' was said {late:.2f} s after the star ended")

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
    first = hear(r"願いがかないますように", since, 10, "the first parting box")
    react_to(first)
    since = said_count()
    centre = ok_button_centre()
    if centre is None:
        fail("the first box's OK button is not in the accessibility tree")
    subprocess.run(["xdotool", "mousemove", str(centre[0]), str(centre[1]), "click", "1"], check=True)
    second = hear(r"夜が明けました", since, 10, "the second parting box")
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
