// The system's own message for one of its error codes: the one call the reasons in failure texts need.
#pragma once

#include <string>

namespace kisera {

class SystemMessage {
public:
    // UTF-8, untrimmed, in the player's language where the system has it. `error` is the code the
    // system's file calls report: errno on POSIX, GetLastError() on Windows.
    static std::string of(int error);
};

} // namespace kisera
