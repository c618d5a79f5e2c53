// A polite end on SIGTERM: the window is asked to close, as its close box would, on the window's thread.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace kisera {

// While one exists, SIGTERM (a session ending, a compositor or a test asking the program to
// go) runs `onRequest` from the event loop instead of killing the process, so the closing
// handlers run and the music is stopped. The signal handler only writes one byte to a pipe.
// One at a time per process.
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
