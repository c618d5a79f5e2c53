// The system's reason for a failed file operation.
#include "SystemReason.h"

#include "SystemMessage.h"

namespace kisera {

std::string SystemReason::of(int error)
{
    return trimmed(SystemMessage::of(error));
}

std::string SystemReason::trimmed(std::string text)
{
    while (!text.empty()) {
        const char c = text.back();
        if (c != ' ' && c != '\r' && c != '\n' && c != '.')
            break;
        text.pop_back();
    }
    return text;
}

} // namespace kisera
