// The background music: an MP3 file opened by name and played once, on a thread of its own.
#pragma once

#include "FileDescriptor.h"

#include <atomic>
#include <string>
#include <thread>

struct mpg123_handle_struct;

namespace kisera {

// libmpg123 decodes; libout123 plays. Every out123 call happens on the playback
// thread, which the player owns and joins before it touches the decoder again.
// All public calls are made from one thread (the window's).
class MusicPlayer {
public:
    MusicPlayer() = default;
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // The file, as the program writes it (".\dat\rezizidaz.mp3").
    void setFileName(const std::string& path) { fileName_ = path; }

    // Opens the file and reads the stream's format; waits for the outcome. Throws
    // Failure with the decoder's own text (and the system's reason when the file
    // could not be opened), "ファイル "<full path>" は開けません。<reason>" when it is no
    // regular file (a named pipe is never waited on), or "原因不明のエラー" when there is
    // no text at all.
    void open();

    // Plays once from the beginning without waiting. A failure (no sound device,
    // say) is silent: the music simply does not sound.
    void play();

    // Stops playing and returns promptly. Throws Failure("MCI デバイスがありません") when
    // the player is not open.
    void stop();

    // Releases the file. Throws Failure("MCI デバイスがありません") when the player is not open.
    void close();

    bool isOpen() const { return decoder_ != nullptr; }
    // True while the playback thread is running (the music may still be sounding).
    bool isPlaying() const { return playing_; }

    // The output modules asked for, in order: real outputs only, never a file or stdout.
    static inline const char* const Outputs = "pulse,alsa";

private:
    void playback();
    void joinPlayback();

    std::string fileName_;
    FileDescriptor file_; // the decoder reads it; it outlives the decoder
    mpg123_handle_struct* decoder_ = nullptr;
    long rate_ = 0;
    int channels_ = 0;
    int encoding_ = 0;
    std::thread thread_;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> playing_{false};
};

} // namespace kisera
