#!/usr/bin/python3
"""Takes a picture of a desktop's screen through the desktop's own screenshot interface.

usage: desktopshot.py gnome|kde OUT.png [X Y WIDTH HEIGHT]
The picture is cut to the rectangle where one is given (a window with its frame, say).
Runs on the desktop's session bus (DBUS_SESSION_BUS_ADDRESS). GNOME Shell answers only callers
that own one of its screenshot tools' names, so this takes org.gnome.Screenshot on that bus
first. KWin writes the picture's pixels into a pipe and answers with their layout; KWin is
started with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 so that a caller without a desktop entry
may ask.
"""
import os
import sys

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf, Gio, GLib  # noqa: E402


def gnome(bus, out):
    owned = GLib.MainLoop()
    Gio.bus_own_name_on_connection(bus, "org.gnome.Screenshot", Gio.BusNameOwnerFlags.NONE,
                                   lambda *_: owned.quit(), lambda *_: owned.quit())
    owned.run()
    reply = bus.call_sync("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                          "org.gnome.Shell.Screenshot", "Screenshot",
                          GLib.Variant("(bbs)", (False, False, out)), GLib.VariantType("(bs)"),
                          Gio.DBusCallFlags.NONE, 20000, None)
    success, written = reply.unpack()
    if not success:
        sys.exit("GNOME Shell took no screenshot")
    if written != out:
        os.replace(written, out)


def kde(bus, out):
    read_end, write_end = os.pipe()
    fds = Gio.UnixFDList.new()
    index = fds.append(write_end)
    os.close(write_end)
    options = {"native-resolution": GLib.Variant("b", True)}
    reply, _ = bus.call_with_unix_fd_list_sync(
        "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureWorkspace",
        GLib.Variant("(a{sv}h)", (options, index)), GLib.VariantType("(a{sv})"),
        Gio.DBusCallFlags.NONE, 20000, fds, None)
    layout = reply.unpack()[0]
    for fd in fds.steal_fds():  # the list's own copy of the write end: the pipe ends when KWin's does
        os.close(fd)
    data = b""
    with os.fdopen(read_end, "rb") as pipe:
        while chunk := pipe.read(65536):
            data += chunk
    width, height, stride = layout["width"], layout["height"], layout["stride"]
    # QImage's 32-bit formats: B, G, R, A bytes on a little-endian machine; the picture takes R, G, B, A.
    pixels = bytearray(b"".join(data[y * stride:y * stride + width * 4] for y in range(height)))
    pixels[0::4], pixels[2::4] = pixels[2::4], pixels[0::4]
    pixels[3::4] = b"\xff" * (width * height)
    picture = GdkPixbuf.Pixbuf.new_from_bytes(GLib.Bytes.new(bytes(pixels)), GdkPixbuf.Colorspace.RGB, True, 8,
                                              width, height, width * 4)
    picture.savev(out, "png", [], [])

def main():
    if len(sys.argv) not in (3, 7) or sys.argv[1] not in ("gnome", "kde"):
        sys.exit(__doc__)
    out = os.path.abspath(sys.argv[2])
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    (gnome if sys.argv[1] == "gnome" else kde)(bus, out)
    if len(sys.argv) == 7:
        x, y, width, height = (int(n) for n in sys.argv[3:])
        whole = GdkPixbuf.Pixbuf.new_from_file(out)
        x, y = max(0, x), max(0, y)
        width, height = min(width, whole.get_width() - x), min(height, whole.get_height() - y)
        whole.new_subpixbuf(x, y, width, height).savev(out, "png", [], [])


if __name__ == "__main__":
    main()
