// The background music on the page, through the browser's Web Audio.
#pragma once

#include "Song.h"

#include <string>

namespace kisera {

// A page may sound only after the player has pressed something on it, so the song's play waits
// for the first press (a greeting's OK or the title panel) and starts on it. Opening fetches and
// decodes the whole file, which the page does not wait behind: open returns at once and
// outcome() tells how it went.
class MusicPlayer : public Song {
public:
    void setFileName(const std::string& path) override { fileName_ = path; }
    void open() override;
    // Waits for the open. When it failed, throws Failure — the file's text for a file the site
    // does not have, "原因不明のエラー" for one the browser cannot decode — once: later calls
    // return, so that the greeting and the open's news can both ask and the player hears of it once.
    void outcome();
    // Once the open is done; a failed open stays silent.
    void play() override;
    // Throw Failure("MCI デバイスがありません") when the song was never opened.
    void stop() override;
    void close() override;

private:
    // Whether the song is open, once its open has an outcome.
    bool isOpen();

    std::string fileName_;
    enum class State { Closed, Opening, Open, Failed } state_ = State::Closed;
    std::string failure_; // the open's, once known
    bool failureTold_ = false;
};

} // namespace kisera
