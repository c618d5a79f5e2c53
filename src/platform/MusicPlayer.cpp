// The background music.
#include "MusicPlayer.h"

#include "Failure.h"
#include "FileText.h"
#include "SystemReason.h"
#include "Texts.h"
#include "WholeFile.h"

#include <mpg123.h>
#include <out123.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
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

MusicPlayer::~MusicPlayer()
{
    joinPlayback();
    if (decoder_ != nullptr)
        mpg123_delete(decoder_);
}

void MusicPlayer::open()
{
    if (decoder_ != nullptr)
        close();

    // Opened here rather than by the decoder, so that a named pipe or a device in the
    // file's place is refused before anything waits on it.
    const std::string path = FileText::nativePath(fileName_);
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file)
        throw Failure(decoderText(nullptr, MPG123_BAD_FILE, errno));
    WholeFile::requireRegular(file, path);

    int code = MPG123_OK;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> decoder(mpg123_new(nullptr, &code),
                                                                           mpg123_delete);
    if (!decoder)
        throw Failure(decoderText(nullptr, code, 0));
    mpg123_param(decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    code = mpg123_open_fd(decoder.get(), file.get());
    if (code == MPG123_OK) {
        // Asking for the format reads the first frame: a file that is no MPEG audio fails here.
        code = mpg123_getformat(decoder.get(), &rate_, &channels_, &encoding_);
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
    mpg123_format(decoder.get(), rate_, channels_, encoding_);
    file_ = std::move(file);
    decoder_ = decoder.release();
}

void MusicPlayer::play()
{
    if (decoder_ == nullptr || thread_.joinable())
        return;
    if (mpg123_seek(decoder_, 0, SEEK_SET) < 0)
        return;
    stopRequested_ = false;
    playing_ = true;
    thread_ = std::thread(&MusicPlayer::playback, this);
}

void MusicPlayer::playback()
{
    out123_handle* output = out123_new();
    if (output != nullptr) {
        out123_param_int(output, OUT123_FLAGS, OUT123_QUIET);
        if (out123_open(output, Outputs, nullptr) == OUT123_OK &&
            out123_start(output, rate_, channels_, encoding_) == OUT123_OK) {
            std::vector<unsigned char> buffer(mpg123_outblock(decoder_));
            while (!stopRequested_) {
                size_t decoded = 0;
                const int code = mpg123_read(decoder_, buffer.data(), buffer.size(), &decoded);
                if (decoded > 0 && out123_play(output, buffer.data(), decoded) < decoded)
                    break;
                if (code != MPG123_OK && code != MPG123_NEW_FORMAT)
                    break; // the end of the song, or damage the decoder cannot pass
            }
            if (stopRequested_)
                out123_drop(output);
            else
                out123_drain(output);
        }
        out123_del(output);
    }
    playing_ = false;
}

void MusicPlayer::joinPlayback()
{
    stopRequested_ = true;
    if (thread_.joinable())
        thread_.join();
}

void MusicPlayer::stop()
{
    if (decoder_ == nullptr)
        throw Failure(std::string(text::NoMediaDevice));
    joinPlayback();
}

void MusicPlayer::close()
{
    if (decoder_ == nullptr)
        throw Failure(std::string(text::NoMediaDevice));
    joinPlayback();
    mpg123_delete(decoder_);
    decoder_ = nullptr;
    file_.reset();
}

} // namespace kisera
