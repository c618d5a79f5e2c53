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
import re
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orcaear import BUTTON, END, WALL_TO_MONOTONIC, Ear, key, midnight  # noqa: E402

FRAME = r"フレーム" + END

work, kisera, speech_log = sys.argv[1], sys.argv[2], sys.argv[3]
clear_the_first = sys.argv[4:] == ["first"]
ear = Ear(work, speech_log)


def clear_limit():
    """How soon "クリア" must be heard after the clear: 2 s. Orca 43 (Debian 12) is told the
    window's new name without its text (Qt 6.4), and so hears of the clear only through a
    notification, which it opens with the word 通知 and a full stop it reads out (2.4 s): 4.5 s."""
    version = subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout
    found = re.search(r"(\d+)\.", version)
    return 4.5 if found and int(found.group(1)) < 45 else 2.0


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
    ear.start_orca()

    program = subprocess.Popen([kisera], stdout=open(f"{work}/kisera.log", "wb"), stderr=subprocess.STDOUT)
    ear.started(program)
    deadline = time.monotonic() + 30
    while not (main := window("^キセラ　1\\.3$")):
        if time.monotonic() > deadline:
            ear.fail("no window")
        time.sleep(0.05)
    subprocess.run(["xdotool", "windowfocus", "--sync", main], check=True)  # as a window manager does

    # The title panel: its name, then what pressing it does.
    panel = ear.hear(rf"^キセラ {BUTTON}", 0, 30, "the title panel")
    told = ear.hear(r"^押すと夜がはじまります 流れ星が来たら 三つの願いをかけてください", panel, 15,
                "what pressing the panel does")
    ear.react_to(told)
    pressed = key("Return")
    since = ear.said_count()

    # The words that bring the first wish: the wish and its role, and the star, heard whole.
    star = ear.hear(r"流れ星です 願いは3つ", since, 60, "the first star")
    wish = ear.hear(rf"^願い {BUTTON}", since, 1, "the first wish, before the star's words")
    with ear.lock:
        before = [text for _, _, text in ear.heard[since:star + 1]]
        heard_at = ear.heard[star][1] - pressed
    if wish > star:
        ear.fail("the star's words came before the wish's")
    if any(re.search(r"キセラ|1点3", text) for text in before):
        ear.fail(f"the window's name was said before the first wish: {before}")
    if not clear_the_first:  # let go; the second star is the one cleared
        gone = ear.hear(r"^流れ星は行ってしまいました", star, 60, "the first star gone")
        star = ear.hear(r"流れ星です 願いは3つ", gone, 60, "the second star")
        ear.hear(rf"^願い {BUTTON}", gone, 1, "the second star's first wish")
    # When the star's first wish took the focus, as Orca was told (its log gives the time of day):
    # the last such event before its words ended.
    wish_focused = None
    with ear.lock:
        words_end = ear.heard[star][1]
        for at, line in ear.events:
            when = at + midnight() - WALL_TO_MONOTONIC if at is not None else None
            # "[push button | 願い]" in Orca 43's log, "[button: '願い']" in 48's.
            if when and pressed < when < words_end and "state-changed:focused" in line \
                    and re.search(r"\| 願い\]|: '願い'\]", line):
                wish_focused = when
    if ear.was_cut(r"流れ星です"):
        ear.fail("the star's words were cut short")

    # Three presses, by ear: 0.5 s after the words, then 0.4 s apart.
    presses = ear.make_wishes(star)

    # The clear: the window's new name, and "クリア" heard to its end.
    cleared = ear.hear(rf"^クリア{END}$", star, 60, "the clear")
    renamed = None
    deadline = time.monotonic() + 5
    while renamed is None and time.monotonic() < deadline:
        with ear.lock:
            for at, line in ear.events:
                if re.search(r"EVENT MANAGER: (Queued )?object:property-change:accessible-name for \[frame", line) \
                        and "priority level" not in line and at is not None \
                        and at + midnight() - WALL_TO_MONOTONIC > presses[0]:
                    renamed = at + midnight() - WALL_TO_MONOTONIC
                    break
        time.sleep(0.05)
    if renamed is None:
        ear.fail("the window's new name was not told")
    with ear.lock:
        late = ear.heard[cleared][1] - renamed
        gone_words = [text for _, _, text in ear.heard if "行ってしまいました" in text]
    if gone_words and clear_the_first or len(gone_words) > 1:
        ear.fail("the star went without a clear")
    shown = f"{words_end - wish_focused:.2f} s after the wish took the focus" if wish_focused else "(focus not logged)"
    print(f"screen reader ({'first' if clear_the_first else 'second'} star): its words heard to their end "
          f"{shown}; the first star's {heard_at:.2f} s after the panel's press; the wishes made "
          f"{presses[-1] - presses[0]:.2f} s after the first press, the clear {renamed - presses[-1]:.2f} s after "
          f"the last (time to spare); 'クリア' heard {late:.2f} s after the clear")
    if late > clear_limit():
        ear.fail(f"'クリア' was heard {late:.2f} s after the clear (at most {clear_limit()} s)")

    # The caption changes once, not on every tick: over two seconds of ticks after the clear (a dozen),
    # the window's name changes once, or twice where the bridge tells of one title twice (Qt 6.8:
    # once for the widget, once more a little later). Orca logs each event as it takes it
    # ("EVENT MANAGER: object:…" in 43, "EVENT MANAGER: Queued object:…" in 48), and again as it
    # handles it.
    def renames():
        with ear.lock:
            return [line for _, line in ear.events
                    if re.search(r"EVENT MANAGER: (Queued )?object:property-change:accessible-name for \[frame", line)
                    and "priority level" not in line]
    time.sleep(2.0)
    if not 1 <= len(renames()) <= 2:
        ear.fail(f"the window's name changed {len(renames())} times:\n" + "\n".join(renames()))

    # The parting boxes: the first closed with the mouse, the second read in full all the same.
    since = ear.said_count()
    key("ctrl+q")
    first = ear.hear(r"願いがかないますように", since, 30, "the first parting box")
    ear.react_to(first)
    since = ear.said_count()
    centre = ok_button_centre()
    if centre is None:
        ear.fail("the first box's OK button is not in the accessibility tree")
    subprocess.run(["xdotool", "mousemove", str(centre[0]), str(centre[1]), "click", "1"], check=True)
    second = ear.hear(r"夜が明けました", since, 30, "the second parting box")
    ear.react_to(second)
    key("Return")
    try:
        status = program.wait(30)
    except subprocess.TimeoutExpired:
        ear.fail("the program did not end")
    if status != 0:
        ear.fail(f"the program ended with status {status}")
    print("screen reader: every moment was said\n" + ear.transcript())
    ear.stop_all()


if __name__ == "__main__":
    try:
        main()
    except SystemExit:
        raise
    except BaseException as error:  # a helper that broke: say what, and stop what we started
        ear.fail(f"{type(error).__name__}: {error}")
