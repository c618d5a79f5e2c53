// What a player who listens is told as a night goes on, through Windows' accessibility.
#pragma once

#include "Announcements.h"
#include "Narration.h"

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

namespace kisera {

// Carries out what Announcements decides: words that go with a wish are its description, told
// with EVENT_OBJECT_DESCRIPTIONCHANGE before its focus; words of their own are a UI Automation
// notification (Windows 10 1709 on: NVDA speaks it at once), and the name of the window's notice
// element, which MSAA clients read; where the system has no UI Automation notifications (older
// Windows, Wine), the notice is told as an alert (EVENT_SYSTEM_ALERT), which MSAA screen readers
// speak. An alert is not sent beside a notification: NVDA cuts its speech short for an alert.
class Announcer {
public:
    // The window's accessible children number the wishes from `firstWish`; `notice` is the
    // notice element's.
    Announcer(HWND window, long firstWish, long notice);

    // The scene after an event; `focusTo` is the wish (0 to 2) about to take the focus with this
    // change, if any. Call before that focus event.
    void tell(const Narration::Scene& scene, std::optional<std::size_t> focusTo);

    // Wish `wish`'s description: "かなえた" once made, else the words it took the focus with.
    std::wstring wishDescription(std::size_t wish, bool made) const;
    // The last words said on their own (empty before any).
    const std::wstring& notice() const { return notice_; }

private:
    void notifyWish(std::size_t wish) const;

    HWND window_;
    long firstWish_;
    long noticeChild_;
    Announcements announcements_;
    std::wstring notice_;
};

} // namespace kisera
