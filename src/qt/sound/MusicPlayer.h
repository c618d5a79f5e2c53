// The background music: an MP3 file opened by name and played once, on a thread of its own.
#pragma once

#include "Song.h"

#include "sound/SoundOutput.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace kisera {

// libmpg123 decodes; a SoundOutput (libout123) plays, on a playback thread that the
// player owns. The thread owns what it touches (the decoder, the file, the output) together
// with the player, so a thread that a sound server holds fast can be left behind safely:
// no wait on it lasts longer than StopBound. All public calls are made from one thread
// (the window's).
class MusicPlayer : public Song {
public:
    // How long stop waits for the playback thread before leaving it behind.
    static constexpr std::chrono::milliseconds StopBound{500};
    // How long a deferred sound output waits to be allowed before it opens all the same.
    static constexpr std::chrono::milliseconds DeferBound{2000};

    explicit MusicPlayer(SoundOutputFactory output = defaultOutput());
    ~MusicPlayer() override;
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // The file, as the program writes it (".\dat\rezizidaz.mp3").
    void setFileName(const std::string& path) override { fileName_ = path; }

    // Opens the file and reads the stream's format; waits for the outcome. Throws
    // Failure with the decoder's own text (and the system's reason when the file
    // could not be opened), "ファイル "<full path>" は開けません。<reason>" when it is no
    // regular file (a named pipe is never waited on), or "原因不明のエラー" when there is
    // no text at all.
    void open() override;

    // Plays once from the beginning without waiting. A failure (no sound device,
    // say) is silent: the music simply does not sound.
    void play() override;

    // From now on the playback thread opens its sound output only once allowOutput is called (or
    // DeferBound has passed, so that nothing waits for ever): opening it loads the sound
    // libraries and reaches the sound server, which a window about to be shown should not wait
    // behind. The decoding is ready meanwhile; the music starts the moment the output opens.
    void deferOutput() { outputAllowed_ = false; }
    // Lets a deferred output open, now and for every later play. Cheap when already allowed.
    void allowOutput();
    // Waits, at most `bound`, until the playing song's output has opened (its stream is on the
    // sound server) or the playback has ended: for a moment that should already have music.
    void waitUntilSounding(std::chrono::milliseconds bound);

    // Stops playing and returns within StopBound. Throws Failure("MCI デバイスがありません")
    // when the player is not open.
    void stop() override;

    // Releases the file. Throws Failure("MCI デバイスがありません") when the player is not open.
    void close() override;

    bool isOpen() const { return state_ != nullptr; }
    // True while the playback thread is running (the music may still be sounding). For the tests:
    // a thread held fast by its output is left behind by stop, and only this can tell.
    bool isPlaying() const;

    static SoundOutputFactory defaultOutput();

private:
    struct State;

    // Asks the playback thread to stop and waits for it, at most StopBound.
    void finishPlayback();

    SoundOutputFactory output_;
    bool outputAllowed_ = true;
    std::string fileName_;
    std::shared_ptr<State> state_;
    std::thread thread_;
};

} // namespace kisera
