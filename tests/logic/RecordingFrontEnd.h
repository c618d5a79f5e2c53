// A front end for driving the form without a window: it keeps what it was asked and logs every call.
#pragma once

#include "FrontEnd.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kisera::test {

// Its own media player too, and a timer: their calls go to the same log.
class RecordingFrontEnd : public FrontEnd, public Song {
public:
    static constexpr Size WishSize{20, 12};

    void loadPicture(const std::string& path) override;
    void redraw(Rect place, bool now) override;
    bool drawn() const override { return shown; }
    Size wishSize() override;
    void setCaption(const std::string& text) override;
    void hidePanel() override;
    bool windowHasFocus() const override { return focused; }
    void showFocusMark() override;
    void closeWindow() override;
    // The front end it belongs to is set at each use: a front end copied keeps its own.
    struct RecordingTicker : Ticker {
        void start(int milliseconds) override;
        void stop() override;
        RecordingFrontEnd* front = nullptr;
    };
    Ticker& ticker() override
    {
        timer.front = this;
        return timer;
    }
    void showBox(BoxIcon icon, const std::string& text) override;
    Song& song() override { return *this; }
    void setFileName(const std::string& path) override { songPath = path; }
    void open() override;
    void play() override;
    void stop() override;
    void close() override;
    void awaitSong() override;
    void soon() override;
    bool captionSaysClear() const override { return sayClear; }
    void tellWishShown(Wish wish, bool shown) override;
    void tellWishState(Wish wish) override;
    void tellDescription(Wish wish) override;
    void tellNotice(const std::string& words) override;
    void tellFocus(std::optional<Wish> wish) override;

    // The log since the last call, then cleared.
    std::vector<std::string> takeLog();
    // Only the entries that begin with `prefix`, from the log since the last call (all cleared).
    std::vector<std::string> take(const std::string& prefix);

    // Each throws Failure with this text when it is set (once: the next call succeeds).
    std::set<std::string> missingPictures; // loading these fails, as for a missing file
    bool refuseTimer = false;
    std::optional<std::string> songFails;  // the song's open
    // Run while a box stands (a box is modal: the loop goes on under it).
    std::function<void(const std::string&)> whileBoxStands;

    bool shown = true;    // the window is on the screen
    bool focused = true;  // the window itself has the keyboard's focus
    bool sayClear = false;
    bool soonAsked = false;
    int wishMeasured = 0; // how often the wishes were measured
    int ticking = 0;      // the interval the timer ticks at, 0 while stopped
    std::string picture;
    std::vector<std::string> boxes; // "error: text" or "none: text"
    std::vector<std::string> log;
    std::string songPath;
    RecordingTicker timer;
};

} // namespace kisera::test
