// The background music.
#include "sound/MusicPlayer.h"

#include "Failure.h"
#include "Texts.h"
#include "WideText.h"

#include <objbase.h>

#include <string>

namespace kisera {

namespace {

// The system's description of an MCI error, or ours when it has none.
std::string mciFailureText(MCIERROR error)
{
    wchar_t text[256] = {};
    if (::mciGetErrorStringW(error, text, 256) && text[0] != L'\0')
        return WideText::toUtf8(text);
    // Reached when MCI does not know the code and also when it knows it but gives an empty text.
    return std::string(text::UnknownError);
}

Failure noDevice()
{
    return Failure(std::string(text::NoMediaDevice));
}

} // namespace

MusicPlayer::~MusicPlayer()
{
    release();
}

void MusicPlayer::run(Shared& song, std::wstring element, HWND notified, UINT openedMessage)
{
    // The media player's objects are made on this thread, which serves them as the window's
    // thread would: COM's apartment and a message pump.
    const bool com = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    MCI_OPEN_PARMSW parameters{};
    // Points into this function's own copy of the path, so a later setFileName cannot change it
    // under the open.
    parameters.lpstrElementName = element.c_str();
    const MCIERROR error =
        ::mciSendCommandW(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&parameters));
    const MCIDEVICEID device = error == 0 ? parameters.wDeviceID : 0;
    {
        // The outcome is stored under one lock, so whoever sees `opening` false also finds the
        // device and the failure in place.
        const std::lock_guard<std::mutex> guard(song.lock);
        song.opening = false;
        song.device = device;
        if (error != 0)
            song.failure = mciFailureText(error);
    }
    ::SetEvent(song.changed);
    ::PostMessageW(notified, openedMessage, 0, 0);

    // After a failed open the loop is skipped and the thread ends; a Play already queued is never
    // taken.
    bool closed = device == 0;
    while (!closed) {
        // With one handle, WAIT_OBJECT_0 is `wake` and WAIT_OBJECT_0 + 1 is message input. The
        // queue is emptied each time, since the wait wakes only for input that is new since the
        // last look.
        if (::MsgWaitForMultipleObjects(1, &song.wake, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
            MSG message;
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&message);
                ::DispatchMessageW(&message);
            }
            continue;
        }
        // `wake` is auto-reset, so several requests may share one signal; the queue is therefore
        // drained before waiting again.
        for (;;) {
            Request request;
            {
                const std::lock_guard<std::mutex> guard(song.lock);
                if (song.requests.empty())
                    break;
                request = song.requests.front();
                song.requests.pop_front();
            }
            switch (request) {
            case Request::Play: {
                MCI_PLAY_PARMS play{};
                // MCI posts MM_MCINOTIFY to this window when the play ends; without MCI_WAIT the
                // command returns at once and the thread stays free for a Stop.
                play.dwCallback = reinterpret_cast<DWORD_PTR>(notified);
                ::mciSendCommandW(device, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
                break;
            }
            case Request::Stop: {
                MCI_GENERIC_PARMS stop{};
                ::mciSendCommandW(device, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&stop));
                break;
            }
            case Request::Close: {
                MCI_GENERIC_PARMS close{};
                ::mciSendCommandW(device, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&close));
                closed = true;
                break;
            }
            }
            {
                const std::lock_guard<std::mutex> guard(song.lock);
                ++song.done;
                if (closed)
                    song.device = 0;
            }
            ::SetEvent(song.changed);
            if (closed)
                break;
        }
    }
    // Only a successful CoInitializeEx may be balanced, and on the same thread.
    if (com)
        ::CoUninitialize();
}

void MusicPlayer::open()
{
    // Also leaves `thread_` joined or detached: assigning to a std::thread that is still joinable
    // would end the program.
    release();
    song_ = std::make_unique<Shared>();
    song_->wake = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    song_->changed = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    thread_ = std::thread(run, std::ref(*song_), WideText::fromUtf8(fileName_), notified_, openedMessage_);
}

void MusicPlayer::outcome()
{
    if (song_ == nullptr || !awaitOpen())
        return;
    std::optional<std::string> failure;
    {
        // The swap leaves the shared failure empty, so a second call finds nothing to throw. The
        // lock is gone before the throw.
        const std::lock_guard<std::mutex> guard(song_->lock);
        failure.swap(song_->failure);
    }
    if (failure)
        throw Failure(*failure);
}

void MusicPlayer::play()
{
    if (song_ != nullptr)
        ask(Request::Play, false); // dropped with the thread when the open fails
}

void MusicPlayer::stop()
{
    if (song_ == nullptr)
        throw noDevice();
    // Three answers: nothing when the player is left (return quietly), 0 when the open failed or
    // the device is closed (throw), otherwise a device to stop.
    const std::optional<MCIDEVICEID> device = awaitOpen();
    if (device == MCIDEVICEID{0})
        throw noDevice();
    if (device)
        ask(Request::Stop, true);
}

void MusicPlayer::close()
{
    // An empty optional does not equal 0, so a left player passes this test and release lets its
    // thread go.
    if (song_ == nullptr || awaitOpen() == MCIDEVICEID{0})
        throw noDevice();
    release();
}

bool MusicPlayer::await(const std::function<bool()>& ready)
{
    // The deadline is fixed once, so messages served on the way do not extend it: begun at tick
    // 10000 it is 15000, and a wake at 12000 waits 3000 more. For a left player it is already
    // reached, which gives one look at `ready`.
    const ULONGLONG end = ::GetTickCount64() + (left_ ? 0 : Patience);
    for (;;) {
        {
            // `ready` runs with the lock held and must not take it itself; std::mutex is not
            // recursive.
            const std::lock_guard<std::mutex> guard(song_->lock);
            if (ready())
                return true;
        }
        const ULONGLONG now = ::GetTickCount64();
        if (now >= end) {
            left_ = true;
            return false;
        }
        // The event is auto-reset and this is its only waiter: a change made since the check
        // above leaves it set.
        const DWORD woken = ::MsgWaitForMultipleObjects(1, &song_->changed, FALSE, static_cast<DWORD>(end - now),
                                                        QS_SENDMESSAGE);
        // Peeking delivers messages sent by other threads, while posted ones stay queued for the
        // window's own loop. Whatever ended the wait, the condition is checked again before giving
        // up.
        if (woken == WAIT_OBJECT_0 + 1) {
            MSG message;
            ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE); // serves them
        }
    }
}

std::optional<MCIDEVICEID> MusicPlayer::awaitOpen()
{
    if (!await([this] { return !song_->opening; }))
        return std::nullopt;
    const std::lock_guard<std::mutex> guard(song_->lock);
    return song_->device;
}

void MusicPlayer::ask(Request request, bool wait)
{
    unsigned long long target = 0;
    {
        const std::lock_guard<std::mutex> guard(song_->lock);
        song_->requests.push_back(request);
        target = song_->done + song_->requests.size();
    }
    ::SetEvent(song_->wake);
    if (wait)
        await([this, target] { return song_->done >= target; });
}

void MusicPlayer::release()
{
    if (song_ == nullptr)
        return;
    // With device 0 no Close is queued, as the thread does not serve requests after a failed open.
    // Should the Close itself run out of Patience, `left_` is set and finish detaches instead of
    // joining.
    const std::optional<MCIDEVICEID> device = awaitOpen();
    if (device && *device != 0)
        ask(Request::Close, true);
    finish();
}

void MusicPlayer::finish()
{
    if (left_) {
        // The song's thread may never come back; it and what it uses stay until the program ends.
        thread_.detach();
        // Gives up ownership without deleting: the detached thread still refers to the lock, the
        // queue and the events.
        static_cast<void>(song_.release());
        // The next song starts with full Patience again.
        left_ = false;
        return;
    }
    // The events are closed and the song deleted only after the join, because the thread uses them
    // until it ends.
    if (thread_.joinable())
        thread_.join();
    ::CloseHandle(song_->wake);
    ::CloseHandle(song_->changed);
    song_.reset();
}

} // namespace kisera
