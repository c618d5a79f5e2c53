#!/usr/bin/python3
"""Plays a whole game through the accessibility bus alone, as a screen reader's user would.

Finds the running program on the AT-SPI bus, presses the title panel, waits for the three wishes
of a star to show, presses each, and listens for the window's name to become "クリア" (its caption "クリア!" as said). Exits 0
when it did, 1 with the reason otherwise. usage: a11y_play.py PID
"""
import sys
import time

import pyatspi
from gi.repository import GLib

PANEL, WISH, CLEARED = "キセラ", "願い", "クリア"  # the window's names as said
names_heard = []


def fail(reason):
    print(f"FAIL (accessibility): {reason}", file=sys.stderr)
    sys.exit(1)


def pump():
    """Lets the bus deliver what it has for us (events, replies)."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait(test, seconds):
    """Polls `test` until it answers something true, or None after `seconds`: what the bus shows
    decides, not the clock."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump()
        try:
            found = test()
        except Exception:  # an object that went away between two calls: look again
            found = None
        if found:
            return found
        time.sleep(0.02)
    return None


def poll(what, test, seconds=30):
    found = wait(test, seconds)
    if not found:
        fail(f"no {what} within {seconds} s")
    return found


def has(obj, state):
    return obj.getState().contains(state)


def press(obj):
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f"'{obj.name}' has no Press action, only {names}")
    action.doAction(names.index("Press"))


def the_frame(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            for window in app:
                if window.getRole() == pyatspi.ROLE_FRAME:
                    return window
    return None


def children(frame, role, name):
    return [c for c in frame if c.getRole() == role and c.name == name]


def main():
    pid = int(sys.argv[1])
    frame = poll("frame of the program on the bus", lambda: the_frame(pid))
    if frame.name != "キセラ　1点3":
        fail(f"the window is named '{frame.name}'")

    def on_name(event):
        if event.source == frame or event.source.getRole() == pyatspi.ROLE_FRAME:
            names_heard.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")

    panels = children(frame, pyatspi.ROLE_PUSH_BUTTON, PANEL)
    if len(panels) != 1:
        fail(f"{len(panels)} push buttons named {PANEL}")
    panel = panels[0]
    poll("focus on the panel", lambda: has(panel, pyatspi.STATE_FOCUSED), 10)
    press(panel)
    poll("panel gone", lambda: not has(panel, pyatspi.STATE_SHOWING), 10)

    images = [c for c in frame if c.getRole() == pyatspi.ROLE_IMAGE]
    if len(images) != 1 or not images[0].name:
        fail(f"the picture is {[(c.getRoleName(), c.name) for c in images]}")
    wishes = children(frame, pyatspi.ROLE_PUSH_BUTTON, WISH)
    if len(wishes) != 3:
        fail(f"{len(wishes)} push buttons named {WISH}")

    # The first star: its three wishes show, each is pressed and is then made (checked).
    poll("three wishes showing", lambda: all(has(w, pyatspi.STATE_SHOWING) for w in wishes), 60)
    for wish in wishes:
        press(wish)
    # A night begun by the Press action goes at the gentle pace (its wishes stand some 28 s): the
    # made wishes are seen before the star goes.
    poll("three wishes made (checked)", lambda: all(has(w, pyatspi.STATE_CHECKED) for w in wishes), 5)
    poll("the star gone", lambda: not any(has(w, pyatspi.STATE_SHOWING) for w in wishes), 60)
    # The next tick renames the window, and a screen reader hears it.
    poll(f"name change to '{CLEARED}' heard", lambda: CLEARED in names_heard, 5)
    if frame.name != CLEARED:
        fail(f"'{CLEARED}' was heard but the window is named '{frame.name}'")
    print("cleared through the accessibility bus")


if __name__ == "__main__":
    main()
