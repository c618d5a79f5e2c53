// The background music.
#include "sound/MusicPlayer.h"

#include "Failure.h"
#include "FileDescriptor.h"
#include "FileText.h"
#include "RegularFile.h"
#include "sound/Out123Output.h"
#include "SystemReason.h"
#include "Texts.h"

#include <mpg123.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace kisera {

namespace {

// mpg123's message for a failure on the handle, with the system's reason when the
// file itself could not be read.
std::string decoderText(mpg123_handle* decoder, int code, int systemError)
{
    if (code == MPG123_ERR && decoder != nullptr)
        code = mpg123_errcode(decoder);
    const char* message = mpg123_plain_strerror(code);
    std::string text = SystemReason::trimmed(message ? message : "");
    if ((code == MPG123_BAD_FILE || code == MPG123_NO_READER) && systemError != 0)
        text += (text.empty() ? "" : ": ") + SystemReason::of(systemError);
    return text.empty() ? std::string(text::UnknownError) : text;
}

} // namespace

// Everything the playback thread touches, owned by the player and the thread together.
struct MusicPlayer::State {
    FileDescriptor file; // the decoder reads it; it outlives the decoder
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> decoder{nullptr, mpg123_delete};
    long rate = 0;
    int channels = 0;
    int encoding = 0;

    std::atomic<bool> stopRequested{false};
    std::mutex mutex;
    // Told of every change below, and of a stop asked for: the waits on either side test their own.
    std::condition_variable changed;
    bool running = false;           // under mutex
    bool outputAllowed = true;      // under mutex
    bool sounding = false;          // under mutex: the output has opened

    // Waits until the output may open: false when a stop came first.
    bool waitForOutput()
    {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, DeferBound, [this] { return outputAllowed || stopRequested; });
        return !stopRequested;
    }

    void playback(SoundOutput& output)
    {
        if (output.start(rate, channels, encoding)) {
            {
                const std::lock_guard lock(mutex);
                sounding = true;
            }
            changed.notify_all();
            std::vector<unsigned char> buffer(mpg123_outblock(decoder.get()));
            while (!stopRequested) {
                size_t decoded = 0;
                const int code = mpg123_read(decoder.get(), buffer.data(), buffer.size(), &decoded);
                if (decoded > 0 && !output.play(buffer.data(), decoded))
                    break;
                if (code != MPG123_OK && code != MPG123_NEW_FORMAT)
                    break; // the end of the song, or damage the decoder cannot pass
            }
            if (stopRequested)
                output.drop();
            else
                output.drain();
        }
    }
};

MusicPlayer::MusicPlayer(SoundOutputFactory output) : output_(std::move(output)) {}

MusicPlayer::~MusicPlayer()
{
    finishPlayback();
}

SoundOutputFactory MusicPlayer::defaultOutput()
{
    return Out123Output::factory();
}

void MusicPlayer::open()
{
    if (state_ != nullptr)
        close();

    // Opened here rather than by the decoder, so that a named pipe or a device in the
    // file's place is refused before anything waits on it.
    const std::string path = FileText::nativePath(fileName_);
    FileDescriptor file = RegularFile::openWithoutWaiting(path);
    if (!file)
        throw Failure(decoderText(nullptr, MPG123_BAD_FILE, errno));
    RegularFile::requireRegular(file, path);

    auto state = std::make_shared<State>();
    int code = MPG123_OK;
    state->decoder.reset(mpg123_new(nullptr, &code));
    auto& decoder = state->decoder;
    if (!decoder)
        throw Failure(decoderText(nullptr, code, 0));
    // The program shows no tags: a large one (an embedded picture) is skipped, not read whole.
    mpg123_param(decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_SKIP_ID3V2, 0.0);
    code = mpg123_open_fd(decoder.get(), file.get());
    if (code == MPG123_OK) {
        // Asking for the format reads the first frame: a file that is no MPEG audio fails here.
        code = mpg123_getformat(decoder.get(), &state->rate, &state->channels, &state->encoding);
        if (code == MPG123_NEW_FORMAT)
            code = MPG123_OK;
    }
    if (code != MPG123_OK) {
        // The end of the data before any frame is no error to the decoder, so it has no text for it.
        if (code == MPG123_DONE || code == MPG123_NEED_MORE)
            throw Failure(std::string(text::UnknownError));
        throw Failure(decoderText(decoder.get(), code, 0));
    }
    // Keep the decoder's output fixed from here on, whatever later frames say.
    mpg123_format_none(decoder.get());
    mpg123_format(decoder.get(), state->rate, state->channels, state->encoding);
    state->file = std::move(file);
    state_ = std::move(state);
}

void MusicPlayer::play()
{
    if (state_ == nullptr || thread_.joinable())
        return;
    {
        const std::lock_guard lock(state_->mutex);
        if (state_->running)
            return; // a playback left behind is still running: the decoder is its
        state_->running = true;
        state_->sounding = false;
        state_->outputAllowed = outputAllowed_;
    }
    if (mpg123_seek(state_->decoder.get(), 0, SEEK_SET) < 0) {
        const std::lock_guard lock(state_->mutex);
        state_->running = false;
        return;
    }
    state_->stopRequested = false;
    thread_ = std::thread([state = state_, output = output_] {
        // A stop that comes before the output is allowed leaves it unopened.
        if (state->waitForOutput()) {
            if (const auto sink = output ? output() : nullptr)
                state->playback(*sink);
        }
        const std::lock_guard lock(state->mutex);
        state->running = false;
        state->changed.notify_all();
    });
}

void MusicPlayer::allowOutput()
{
    if (outputAllowed_)
        return;
    outputAllowed_ = true;
    if (state_ == nullptr)
        return;
    {
        const std::lock_guard lock(state_->mutex);
        state_->outputAllowed = true;
    }
    state_->changed.notify_all();
}

void MusicPlayer::waitUntilSounding(std::chrono::milliseconds bound)
{
    if (state_ == nullptr || !thread_.joinable())
        return;
    std::unique_lock lock(state_->mutex);
    state_->changed.wait_for(lock, bound, [this] { return state_->sounding || !state_->running; });
}

bool MusicPlayer::isPlaying() const
{
    if (state_ == nullptr)
        return false;
    const std::lock_guard lock(state_->mutex);
    return state_->running;
}

void MusicPlayer::finishPlayback()
{
    if (!thread_.joinable())
        return;
    state_->stopRequested = true;
    {
        const std::lock_guard lock(state_->mutex); // a wait for the output sees the stop
    }
    state_->changed.notify_all();
    bool ended = false;
    {
        std::unique_lock lock(state_->mutex);
        ended = state_->changed.wait_for(lock, StopBound, [this] { return !state_->running; });
    }
    if (ended)
        thread_.join();
    else
        thread_.detach(); // held fast by the sound system: it keeps its own share of the state
}

void MusicPlayer::stop()
{
    if (state_ == nullptr)
        throw Failure(std::string(text::NoMediaDevice));
    finishPlayback();
}

void MusicPlayer::close()
{
    if (state_ == nullptr)
        throw Failure(std::string(text::NoMediaDevice));
    finishPlayback();
    state_.reset();
}

} // namespace kisera
