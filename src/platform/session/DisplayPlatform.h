// Which of Qt's platform plugins the program asks for, when it asks at all.
#pragma once

#include <QString>

namespace kisera {

class DisplayPlatform {
public:
    struct Situation {
        bool platformSet = false;    // QT_QPA_PLATFORM is set: Qt's environment decides
        bool waylandSession = false; // XDG_SESSION_TYPE=wayland: Qt would try Wayland first
        bool waylandPlugin = false;  // Qt's Wayland platform plugin is installed
        bool xDisplay = false;       // DISPLAY is set
    };

    // "xcb" when Qt would try Wayland first, has no plugin for it, and an X display is there:
    // asking for X11 ourselves spares the player Qt's warning about the missing plugin on
    // every start. Empty otherwise: native Wayland where it can be, Qt's own choice elsewhere.
    static QString choose(const Situation& situation);

    // The situation of this process: its environment and, where they can change the choice,
    // Qt's plugin folders (waylandPlugin stays false where they cannot).
    static Situation current();
};

} // namespace kisera
