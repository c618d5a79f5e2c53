// The failure report's full stop.
#include "FailureText.h"

namespace kisera {

std::string FailureText::withFullStop(std::string text)
{
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

} // namespace kisera
