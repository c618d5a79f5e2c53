// How the night's words said on their own reach a listening player through Windows' accessibility.
#pragma once

#include <windows.h>

#include <string>

namespace kisera {

// Says what the form decides to say on its own: a UI Automation notification (Windows 10 1709 on:
// NVDA speaks it at once), and the name of the window's notice element, which MSAA clients read;
// where the system has no UI Automation notifications (older Windows, Wine), the notice is told as
// an alert (EVENT_SYSTEM_ALERT), which MSAA screen readers speak. An alert is not sent beside a
// notification: NVDA cuts its speech short for an alert. (Words that go with a wish are its
// description, which the window tells of.)
class Announcer {
public:
    // `notice` is the window's notice element's child id.
    Announcer(HWND window, long notice);

    // Words said on their own (UTF-8).
    void say(const std::string& words);
    // The last words said on their own (empty before any).
    const std::wstring& notice() const { return notice_; }

private:
    HWND window_;
    long noticeChild_;
    std::wstring notice_;
};

} // namespace kisera
