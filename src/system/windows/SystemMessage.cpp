// The system's message for a GetLastError() code, in the user's language.
#include "SystemMessage.h"

#include "WideText.h"

#include <windows.h>

namespace kisera {

std::string SystemMessage::of(int error)
{
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0 || buffer == nullptr)
        return {};
    std::string text = WideText::toUtf8(std::wstring_view(buffer, length));
    ::LocalFree(buffer);
    return text;
}

} // namespace kisera
