// The background music through the system's media control interface (MCI).
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <string>

namespace kisera {

// open waits for the device; play returns at once and the song plays on by itself, once; stop
// and close wait. The file name is a backslash path relative to the current folder, as given.
class MusicPlayer {
public:
    explicit MusicPlayer(HWND notified) : notified_(notified) {}
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    void setFileName(std::string fileName) { fileName_ = std::move(fileName); }
    // Opens the file as a media element, the device chosen by the system from the file's
    // extension, not shareable. Throws Failure with the system's description of the error, or
    // "原因不明のエラー" when it has none.
    void open();
    // From the start to the end, notifying the window at the end; a refusal is not reported
    // (the program stays silent).
    void play();
    // Throw Failure("MCI デバイスがありません") when the player was never opened.
    void stop();
    void close();

    bool opened() const { return device_ != 0; }

private:
    HWND notified_;
    std::string fileName_;
    MCIDEVICEID device_ = 0;
};

} // namespace kisera
