// The C library's message for errno.
#include "SystemMessage.h"

#include <cstring>

namespace kisera {

std::string SystemMessage::of(int error)
{
    return std::strerror(error);
}

} // namespace kisera
