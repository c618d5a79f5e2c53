// The system's reason for a failed file operation, as the failure texts quote it.
#pragma once

#include <string>

namespace kisera {

class SystemReason {
public:
    // The system's message for its error code `error` (SystemMessage), with trailing spaces,
    // line breaks and full stops removed.
    static std::string of(int error);
    // The same trimming for any message text.
    static std::string trimmed(std::string text);
};

} // namespace kisera
