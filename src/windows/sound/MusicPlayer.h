// The background music through the system's media control interface (MCI), on a thread of its own.
#pragma once

#include "Song.h"

#include <windows.h>
#include <mmsystem.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kisera {

// Opening a song loads the system's media player (in Wine a whole GStreamer pipeline, a few
// hundred milliseconds), which the window should not wait behind. So the device lives on the
// song's thread: that thread opens it, carries out every later request and closes it, pumping
// messages while it waits, so that whatever the media player keeps on it is served. All public
// calls are made from one thread (the window's).
//
// open returns at once; the open's outcome is posted to the notified window as `openedMessage`
// and read with outcome(). play returns at once; stop and close wait, first for the open.
// The file name is a backslash path relative to the current folder, as given.
//
// No wait lasts longer than Patience: a media player that has not answered by then is left
// (Wine 10's has been seen never to come back from a stop that followed the start of the play
// closely on a busy machine). A left player is never waited for again: later waits only look,
// stop and close return without the device's answer, and the song's thread is let go, to end
// with the program.
class MusicPlayer : public Song {
public:
    // Long enough for a loaded machine's media player to open, stop or close; short enough that
    // a player which never answers does not keep the program long after its window.
    static constexpr DWORD Patience = 5000; // milliseconds

    MusicPlayer(HWND notified, UINT openedMessage) : notified_(notified), openedMessage_(openedMessage) {}
    // Closes a device still open and waits for the song's thread (a left one is let go).
    ~MusicPlayer() override;
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    void setFileName(const std::string& path) override { fileName_ = path; }
    // Starts opening the file as a media element, the device chosen by the system from the
    // file's extension, not shareable; a player already open is closed first.
    void open() override;
    // Waits for the open. When it failed, throws Failure with the system's description of the
    // error, or "原因不明のエラー" when it has none — once: later calls return, so that the
    // window's message and its end can both ask and the player hears of it once. Returns when
    // the open has not answered in time (its news, when it comes, asks again).
    void outcome();
    // From the start to the end, as soon as the device is open, notifying the window at the end;
    // a refusal or a failed open is not reported (the program stays silent).
    void play() override;
    // Throw Failure("MCI デバイスがありません") when the player is not open; return without
    // the device's answer when it is left.
    void stop() override;
    void close() override;

private:
    enum class Request { Play, Stop, Close };
    struct Shared {
        std::mutex lock;
        HANDLE changed = nullptr; // set by the song's thread after each change below
        bool opening = true;
        MCIDEVICEID device = 0;
        std::optional<std::string> failure; // the open's, until told
        std::deque<Request> requests;
        unsigned long long done = 0; // requests carried out
        HANDLE wake = nullptr;       // set when a request is queued
    };

    // The song's thread: opens, tells the window, then carries out the requests until Close.
    static void run(Shared& song, std::wstring element, HWND notified, UINT openedMessage);
    // Waits until `ready` holds, serving meanwhile the messages that other threads send to the
    // window's thread: the media player may send one to its windows while it opens, and a plain
    // wait would then never end. False when Patience ran out (the player is then left), or at
    // once when it is left and `ready` does not hold.
    bool await(const std::function<bool()>& ready);
    // Waits for the open; the device, 0 when it failed, nothing when it did not answer.
    std::optional<MCIDEVICEID> awaitOpen();
    // Queues a request; with `wait`, returns once it is carried out.
    void ask(Request request, bool wait);
    // Waits for the song's thread to end and forgets the song; a left song's thread is let go.
    void finish();
    // Closes a device still open, then finishes; nothing when there is no song.
    void release();

    HWND notified_;
    UINT openedMessage_;
    std::string fileName_;
    std::unique_ptr<Shared> song_; // what the window and the song's thread share
    std::thread thread_;
    bool left_ = false; // the song's thread stopped answering
};

} // namespace kisera
