// A prompt end on SIGTERM, SIGINT and SIGHUP.
#include "session/TerminationRequest.h"

#include <QSocketNotifier>

#include <csignal>
#include <iterator>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace kisera {

namespace {

// Turns a signal into an ordinary call: the handler writes a byte to a pipe, and a notifier on the
// read end runs the callback from the event loop. The handler gets no object, so the write end is
// kept at file level.
constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};
volatile std::sig_atomic_t writeEnd = -1;
struct sigaction previous[std::size(Signals)] {};

void onSignal(int)
{
    const char byte = 1;
    if (writeEnd >= 0)
        [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
}

} // namespace

TerminationRequest::TerminationRequest(std::function<void()> onRequest) : onRequest_(std::move(onRequest))
{
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // no pipe: SIGTERM keeps its default, an immediate end
    writeEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Empties the pipe, so three signals that arrive before the loop runs make one request;
        // the read end is non-blocking, which ends the loop.
        while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
        }
        onRequest_();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(Signals); ++i)
        ::sigaction(Signals[i], &action, &previous[i]);
}

TerminationRequest::~TerminationRequest()
{
    if (notifier_ == nullptr)
        return;
    // The earlier actions return before the pipe closes, so no later signal writes to a closed
    // descriptor.
    for (std::size_t i = 0; i < std::size(Signals); ++i)
        ::sigaction(Signals[i], &previous[i], nullptr);
    writeEnd = -1;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

} // namespace kisera
