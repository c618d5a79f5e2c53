// A front end for driving the form without a window.
#include "RecordingFrontEnd.h"

#include "Failure.h"
#include "Texts.h"

#include <utility>

namespace kisera::test {

namespace {
// The number in the log is one above the enum's value, so the wish with value 0 is logged as
// "Label1".
std::string name(Wish wish)
{
    return "Label" + std::to_string(static_cast<int>(wish) + 1);
}
// Left 5, top 7, width 20 and height 12 give "5,7 20x12".
std::string text(Rect r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}
} // namespace

void RecordingFrontEnd::loadPicture(const std::string& path)
{
    // Logged before the check, so a failed load shows in the log too, while `picture` keeps the
    // last one that loaded. The path stays in the set and fails again on each later load.
    log.push_back("load " + path);
    if (missingPictures.count(path) != 0)
        throw Failure("missing " + path);
    picture = path;
}

void RecordingFrontEnd::redraw(Rect place, bool now)
{
    log.push_back((now ? "repaint " : "redraw ") + text(place));
}

Size RecordingFrontEnd::wishSize()
{
    // Measuring is counted and leaves no log entry.
    ++wishMeasured;
    return WishSize;
}

void RecordingFrontEnd::setCaption(const std::string& text)
{
    log.push_back("caption " + text);
}

void RecordingFrontEnd::hidePanel()
{
    log.push_back("hide panel");
}

void RecordingFrontEnd::showFocusMark()
{
    log.push_back("focus mark");
}

void RecordingFrontEnd::closeWindow()
{
    log.push_back("close");
}

void RecordingFrontEnd::RecordingTicker::start(int milliseconds)
{
    front->log.push_back("timer start " + std::to_string(milliseconds));
    // The exchange clears the flag before the throw, so one refusal is used up by one start;
    // `ticking` then keeps its earlier value.
    if (std::exchange(front->refuseTimer, false))
        throw Failure(std::string(kisera::text::TimerRefused));
    front->ticking = milliseconds;
}

void RecordingFrontEnd::RecordingTicker::stop()
{
    front->log.push_back("timer stop");
    front->ticking = 0;
}

void RecordingFrontEnd::showBox(BoxIcon icon, const std::string& text)
{
    const std::string box = (icon == BoxIcon::Error ? "error: " : "none: ") + text;
    log.push_back("box " + box);
    boxes.push_back(box);
    // Runs between the two box entries, so whatever it causes to be logged stands between "box
    // ..." and "box closed".
    if (whileBoxStands)
        whileBoxStands(text);
    log.push_back("box closed");
}

void RecordingFrontEnd::open()
{
    log.push_back("song open " + songPath);
    // The exchange empties `songFails` as its text is taken, so the next open succeeds unless a
    // test sets it again.
    if (songFails)
        throw Failure(*std::exchange(songFails, std::nullopt));
}

void RecordingFrontEnd::play()
{
    log.push_back("song play");
}

void RecordingFrontEnd::stop()
{
    log.push_back("song stop");
}

void RecordingFrontEnd::close()
{
    log.push_back("song close");
}

void RecordingFrontEnd::awaitSong()
{
    log.push_back("song await");
}

void RecordingFrontEnd::soon()
{
    log.push_back("soon");
    // Only noted: nothing is run from here, and the flag stays set until a test resets it.
    soonAsked = true;
}

void RecordingFrontEnd::tellWishShown(Wish wish, bool shown)
{
    log.push_back("tell " + name(wish) + (shown ? " shown" : " hidden"));
}

void RecordingFrontEnd::tellWishState(Wish wish)
{
    log.push_back("tell " + name(wish) + " state");
}

void RecordingFrontEnd::tellDescription(Wish wish)
{
    log.push_back("tell " + name(wish) + " description");
}

void RecordingFrontEnd::tellNotice(const std::string& words)
{
    log.push_back("tell notice " + words);
}

void RecordingFrontEnd::tellFocus(std::optional<Wish> wish)
{
    // No wish means that the focus is on the window itself.
    log.push_back("tell focus " + (wish ? name(*wish) : std::string("window")));
}

std::vector<std::string> RecordingFrontEnd::takeLog()
{
    return std::exchange(log, {});
}

std::vector<std::string> RecordingFrontEnd::take(const std::string& prefix)
{
    std::vector<std::string> kept;
    // Entries without the prefix are lost as well, since takeLog() has already emptied the log.
    // `rfind` from position 0 matches only at the start: "timer" keeps "timer stop" but not "box
    // timer".
    for (std::string& entry : takeLog())
        if (entry.rfind(prefix, 0) == 0)
            kept.push_back(std::move(entry));
    return kept;
}

} // namespace kisera::test
