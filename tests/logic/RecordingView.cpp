// A view for driving the game without a window.
#include "RecordingView.h"

#include "Failure.h"

#include <cstdio>
#include <utility>

namespace kisera::test {

namespace {
// Stands in for the window by logging each change as a line of text and then storing it. Logging
// comes first, so a call that throws still leaves its line for the tests to see. Wish numbers
// start at 0 and serve as array indices, while the names in the log start at Label1.
std::string name(Wish wish)
{
    return "Label" + std::to_string(static_cast<int>(wish) + 1);
}
} // namespace

void RecordingView::loadPicture(const std::string& path)
{
    log.push_back("load " + path);
    // The last picture stays when a load fails, as the tests with missing frames expect.
    if (missingPictures.count(path))
        throw Failure("missing " + path);
    picture = path;
}

void RecordingView::repaintPicture()
{
    log.push_back("repaint");
    painted = picture;
}

void RecordingView::setWishVisible(Wish w, bool visible)
{
    log.push_back(name(w) + (visible ? " show" : " hide"));
    wishes[static_cast<int>(w)].visible = visible;
}

void RecordingView::setWishPlace(Wish w, int left, int top)
{
    log.push_back(name(w) + " at " + std::to_string(left) + "," + std::to_string(top));
    wishes[static_cast<int>(w)].left = left;
    wishes[static_cast<int>(w)].top = top;
}

Colour RecordingView::wishColour(Wish w) const
{
    // Reading a colour is not logged, so it does not show in the call sequences the tests compare.
    return wishes[static_cast<int>(w)].colour;
}

void RecordingView::setWishColour(Wish w, Colour colour)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "%06X", colour);
    log.push_back(name(w) + " colour " + hex);
    wishes[static_cast<int>(w)].colour = colour;
}

void RecordingView::setCaption(const std::string& text)
{
    log.push_back("caption " + text);
    caption = text;
}

void RecordingView::setTimerInterval(int milliseconds)
{
    log.push_back("interval " + std::to_string(milliseconds));
    if (refuseTimer) {
        // A refused interval also turns the timer off and keeps the old interval, whereas
        // setTimerEnabled refuses just the switch to on.
        enabled = false;
        throw Failure("タイマーを取得できません");
    }
    interval = milliseconds;
}

void RecordingView::setTimerEnabled(bool on)
{
    log.push_back(on ? "timer on" : "timer off");
    if (refuseTimer && on)
        throw Failure("タイマーを取得できません");
    enabled = on;
}

void RecordingView::hideTitlePanel()
{
    log.push_back("hide panel");
    panelShown = false;
}

std::vector<std::string> RecordingView::takeLog()
{
    return std::exchange(log, {});
}

} // namespace kisera::test
