// One plain line instead of Qt's abort when no display can be reached.
#include "session/DisplayGuard.h"

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace kisera {

DisplayGuard::DisplayGuard(std::string message)
{
    message_ = std::move(message);
    held_.clear();
    previous_ = qInstallMessageHandler(handle);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(previous_);
    for (const Held& held : std::exchange(held_, {}))
        if (previous_)
            previous_(held.type, QMessageLogContext(), held.text);
}

bool DisplayGuard::anythingToTry()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void DisplayGuard::handle(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtFatalMsg) {
        held_.push_back({type, text});
        return;
    }
    // Qt would abort after this: the one line, and an ordinary failed end.
    std::fprintf(stderr, "%s\n", message_.c_str());
    std::fflush(stderr);
    ::_exit(1);
}

} // namespace kisera
