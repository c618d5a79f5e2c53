// One plain line instead of Qt's abort when the program cannot reach any display.
#pragma once

#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

namespace kisera {

// Held while the application object is made: Qt ends a program whose display it cannot reach
// with several lines of advice and an abort (a core dump). Under the guard that end is one line,
// `message`, on standard error and exit status 1 instead; Qt's other messages meanwhile are held
// back and passed on when the guard goes. One at a time per process.
class DisplayGuard {
public:
    explicit DisplayGuard(std::string message);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

    // Whether anything could be tried at all: a display named in DISPLAY or WAYLAND_DISPLAY,
    // or a platform chosen in QT_QPA_PLATFORM.
    static bool anythingToTry();

private:
    struct Held {
        QtMsgType type;
        QString text;
    };
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    static inline std::string message_;
    static inline std::vector<Held> held_;
    static inline QtMessageHandler previous_ = nullptr;
};

} // namespace kisera
