// The media player a front end plays the song through: its FileName, Open, Play, Stop and Close.
#pragma once

#include <string>

namespace kisera {

// Calls that fail throw Failure with the text the player is shown: Open the file's or the
// device's, Play, Stop and Close "MCI デバイスがありません" when nothing was opened.
class Song {
public:
    virtual ~Song() = default;

    // A backslash path relative to the current folder (".\dat\rezizidaz.mp3").
    virtual void setFileName(const std::string& path) = 0;
    virtual void open() = 0;
    // Plays the song once, from its start, without waiting for it.
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
};

} // namespace kisera
