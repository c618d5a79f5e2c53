// The keys that press a focused control, the same for every control of the window.
#pragma once

#include <windows.h>

namespace kisera {

class Keys {
public:
    // For WM_KEYDOWN: Enter (either) or Space, without Ctrl or Alt, and not a key held down
    // repeating (a held key makes one press, not every wish of a star).
    static bool presses(WPARAM key, LPARAM flags)
    {
        const bool repeated = (flags & (1 << 30)) != 0;
        const bool modified = ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0;
        return (key == VK_RETURN || key == VK_SPACE) && !repeated && !modified;
    }
    // Ctrl+Q, which closes the window as its close box does.
    static bool closes(WPARAM key) { return key == 'Q' && ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0; }
};

} // namespace kisera
