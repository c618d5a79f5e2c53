// Which of Qt's platform plugins the program asks for, when it asks at all.
#pragma once

#include <QString>

namespace kisera {

class DisplayPlatform {
public:
    struct Situation {
        // QT_QPA_PLATFORM or QT_WAYLAND_DECORATION is set: Qt's environment decides.
        bool platformSet = false;
        bool waylandSession = false; // XDG_SESSION_TYPE=wayland: Qt would try Wayland first
        bool waylandPlugin = false;  // Qt's Wayland platform plugin is installed
        bool xDisplay = false;       // DISPLAY is set
        // The Wayland compositor draws windows' frames itself (it offers xdg-decoration or
        // KDE's server decoration): KWin and most wlroots desktops do, GNOME's Mutter does not.
        bool serverFrames = false;
    };

    // "xcb" when Qt would try Wayland first, an X display is there, and Wayland would not give
    // the window its own frame: either Qt has no plugin for Wayland (asking for X11 ourselves
    // spares the player Qt's warning on every start), or the compositor draws no frames, so that
    // Qt would draw one of its own with maximise and minimise on a window of fixed size and the
    // caption cut short. Through X11 (XWayland) the desktop frames the window as its own.
    // Empty otherwise: native Wayland where the desktop frames it, Qt's own choice elsewhere.
    static QString choose(const Situation& situation);

    // The situation of this process: its environment and, where they can change the choice,
    // Qt's plugin folders and what the Wayland compositor offers (both stay false where they
    // cannot change it). Asking the compositor is one round trip on a connection of its own.
    static Situation current();
};

} // namespace kisera
