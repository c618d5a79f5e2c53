#!/usr/bin/python3
"""Plays the page in Chromium or Firefox as a blind Japanese player would: by ear, through Orca and a Japanese voice, with the keyboard.

Starts Orca at its defaults (tests/support/orcaear.py: the ear is what the voice spoke to its end),
then the browser with a profile of its own on the page, and gives its window the focus as a window
manager would. Acts only on what was heard: Return on the title panel 0.5 s after hearing what
pressing it does; 0.5 s after the words that bring the first star's first wish (the wish, its role
and the star), Return three times 0.4 s apart. Checks that the window's name is not said between
the panel's press and the first wish, that the star's words are heard whole and come after the
wish's, that the first star is cleared (its wishes' words heard, and "願いをぜんぶかなえました"), that
"クリア" is heard within 2 s of the clear (the page's new title, as Orca was told it), and that the
parting boxes are read and answered, the page then saying the program has ended. The close box
is pressed as a screen reader presses it (its accessible action). Prints the times it measured; exits 0 when all
held, 1 with the reason and what was heard otherwise, 77 when another Orca of this user started.

usage: orca_web.py WORK BROWSER ADDRESS SPEECH_LOG   (BROWSER: chromium or firefox)
"""
import json
import os
import re
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orcaear import BUTTON, END, Ear, key  # noqa: E402

work, browser, address, speech_log = sys.argv[1:5]
ear = Ear(work, speech_log, orca_stops_first=True)
# The window's name, as the voice is given it ("キセラ　1.3" with its full-width space).
WINDOW_NAME = r"キセラ\s*1\s*[.点]\s*3"
APPLICATION = {"chromium": "Chromium", "firefox": "Firefox"}[browser]


def control(name):
    """A push button as Orca says it: its name and role in one text, or (Orca 51, Debian
    unstable) its name alone, the role said as a text of its own after it."""
    return rf"^{name}( {BUTTON}|{END})$"


def start_browser():
    profile = f"{work}/profile"
    if browser == "chromium":
        # Its offer to translate the page would be said first, in English.
        os.makedirs(f"{profile}/Default")
        with open(f"{profile}/Default/Preferences", "w") as preferences:
            json.dump({"translate": {"enabled": False}}, preferences)
        # As a player starts it: Chromium turns its accessibility on by itself, as the accessibility
        # bus says assistive technology listens.
        command = ["/usr/bin/chromium", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
                   "--password-store=basic", f"--user-data-dir={profile}",
                   "--window-position=0,0", "--window-size=800,600", address]
    else:
        os.makedirs(profile)
        with open(f"{profile}/user.js", "w") as prefs:  # no first-run pages, nothing offered
            for name, value in [("browser.shell.checkDefaultBrowser", False),
                                ("browser.startup.homepage_override.mstone", "ignore"),
                                ("browser.aboutwelcome.enabled", False),
                                ("datareporting.policy.dataSubmissionEnabled", False),
                                ("toolkit.telemetry.reportingpolicy.firstRun", False),
                                ("browser.translations.enable", False),
                                ("app.update.enabled", False)]:
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        command = ["/usr/bin/firefox-esr", "--no-remote", "--new-instance", "--profile", profile, address]
    ear.started(subprocess.Popen(command, stdout=open(f"{work}/browser.log", "wb"), stderr=subprocess.STDOUT,
                                 start_new_session=True))


def window():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^キセラ　1\\.3 "],
                           capture_output=True, text=True)
    ids = found.stdout.split()
    return ids[0] if ids else None


def press_close_box():
    """The window's close box pressed as a screen reader presses a control: its accessible action."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != APPLICATION:
            continue
        button = pyatspi.findDescendant(app, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "閉じる")
        if button is not None:
            button.queryAction().doAction(0)
            return time.monotonic()
    ear.fail("the close box is not in the accessibility tree")


def main():
    ear.start_orca()
    start_browser()
    deadline = time.monotonic() + 60
    while not (main := window()):
        if time.monotonic() > deadline:
            ear.fail("no window")
        time.sleep(0.05)
    subprocess.run(["xdotool", "windowfocus", "--sync", main], check=True)  # as a window manager does

    # The title panel: its name, then what pressing it does. The browser says its own words first
    # (the page loading, in English on Debian 12's Orca).
    panel = ear.hear(control("キセラ"), 0, 90, "the title panel")
    told = ear.hear(r"^押すと夜がはじまります 流れ星が来たら 三つの願いをかけてください", panel, 15,
                    "what pressing the panel does")
    ear.react_to(told)
    pressed = key("Return")
    since = ear.said_count()

    # The words that bring the first wish: the wish and its role, and the star, heard whole.
    star = ear.hear(r"流れ星です 願いは3つ", since, 60, "the first star")
    wish = ear.hear(control("願い"), since, 1, "the first wish as a push button, before the star's words")
    before = ear.texts(since, star + 1)
    heard_at = ear.ended_at(star) - pressed
    if wish > star:
        ear.fail("the star's words came before the wish's")
    if any(re.search(WINDOW_NAME, text) for text in before):
        ear.fail(f"the window's name was said before the first wish: {before}")
    if ear.was_cut(r"流れ星です"):
        ear.fail("the star's words were cut short")

    # Three presses, by ear: 0.5 s after the words, then 0.4 s apart.
    presses = ear.make_wishes(star)
    all_made = ear.hear(r"^願いをぜんぶかなえました", star, 30, "every wish made")

    # The clear: the page's new title, as Orca was told it, and "クリア" heard to its end.
    cleared = ear.hear(rf"^クリア{END}$", all_made, 60, "the clear")
    renamed = ear.event_times(r"EVENT MANAGER: (Queued )?object:property-change:accessible-name for \[[^]]*クリア!",
                              presses[0])
    if not renamed:
        ear.fail("the page's new title was not told")
    late = ear.ended_at(cleared) - renamed[0][0]
    if any("行ってしまいました" in text for text in ear.texts(0)):
        ear.fail("the star went without a clear")
    print(f"screen reader in {APPLICATION}: the first star's words heard to their end {heard_at:.2f} s after "
          f"the panel's press; the wishes made {presses[-1] - presses[0]:.2f} s after the first press, "
          f"the clear {renamed[0][0] - presses[-1]:.2f} s after the last (time to spare); 'クリア' heard "
          f"{late:.2f} s after the clear; between the panel's press and the star: {before}")
    if late > 2.0:
        ear.fail(f"'クリア' was heard {late:.2f} s after the clear (at most 2 s)")

    # The parting boxes, each read and answered with Return; then the page says the program ended.
    # The close box, pressed as a screen reader presses it, in both browsers: Firefox keeps Ctrl+Q
    # to quit itself, and Orca echoes Ctrl+Q's "q" as a key, after which Debian 13's
    # speech-dispatcher (0.12) takes some 30 s over each text in the generic module the test's
    # voice runs in (measured with speech-dispatcher alone: a key, then a text). Ctrl+Q in the
    # page is web.e2e's keyboard case.
    since = ear.said_count()
    press_close_box()
    first = ear.hear(r"願いがかないますように", since, 30, "the first parting box")
    ear.react_to(first)
    since = ear.said_count()
    key("Return")
    second = ear.hear(r"夜が明けました", since, 30, "the second parting box")
    ear.react_to(second)
    since = ear.said_count()
    key("Return")
    ear.hear(control("もう一度はじめる"), since, 30, "the page's end")
    print("screen reader: every moment was said\n" + ear.transcript())
    ear.stop_all()


if __name__ == "__main__":
    try:
        main()
    except SystemExit:
        raise
    except BaseException as error:  # a helper that broke: say what, and stop what we started
        ear.fail(f"{type(error).__name__}: {error}")
