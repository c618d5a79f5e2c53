// The background music on the page.
#include "MusicPlayer.h"

#include "Failure.h"
#include "FileText.h"
#include "Page.h"
#include "Texts.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

namespace kisera {

void MusicPlayer::open()
{
    if (state_ != State::Closed)
        close();
    // The page's address for the file: relative, so the site may be served from any path.
    kisera_page_song_open(FileText::nativePath(fileName_).c_str());
    state_ = State::Opening;
    failureTold_ = false;
}

void MusicPlayer::outcome()
{
    if (state_ == State::Opening) {
        char* url = nullptr;
        const int answer = kisera_page_song_outcome(&url);
        const std::unique_ptr<char, decltype(&std::free)> held(url, &std::free);
        state_ = answer == 0 ? State::Open : State::Failed;
        if (answer == 1 || answer == 2) {
            failure_ = FileText::cannotOpen(url, answer == 1 ? ENOENT : EIO);
        } else if (answer != 0) {
            failure_ = std::string(text::UnknownError);
        }
    }
    if (state_ == State::Failed && !std::exchange(failureTold_, true))
        throw Failure(failure_);
}

bool MusicPlayer::isOpen()
{
    if (state_ == State::Opening) {
        // Only waits: a failure not yet told stays for outcome() to tell.
        const bool told = std::exchange(failureTold_, true);
        outcome();
        failureTold_ = told;
    }
    return state_ == State::Open;
}

void MusicPlayer::play()
{
    kisera_page_song_play();
}

void MusicPlayer::stop()
{
    if (!isOpen())
        throw Failure(std::string(text::NoMediaDevice));
    kisera_page_song_stop();
}

void MusicPlayer::close()
{
    if (!isOpen())
        throw Failure(std::string(text::NoMediaDevice));
    kisera_page_song_close();
    state_ = State::Closed;
}

} // namespace kisera
