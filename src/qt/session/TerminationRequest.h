// A prompt end on SIGTERM, SIGINT and SIGHUP, run on the window's thread rather than in the signal.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace kisera {

// While one exists, SIGTERM, SIGINT or SIGHUP (a session ending, Ctrl+C in the terminal, the
// terminal closing) runs `onRequest` from the event loop (or from a box's) instead of killing
// the process, so that the program can end in order: the music stopped, nothing left waiting.
// The signal handler only writes one byte to a pipe. One at a time per process.
class TerminationRequest : public QObject {
public:
    explicit TerminationRequest(std::function<void()> onRequest);
    ~TerminationRequest() override;
    TerminationRequest(const TerminationRequest&) = delete;
    TerminationRequest& operator=(const TerminationRequest&) = delete;

private:
    std::function<void()> onRequest_;
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace kisera
