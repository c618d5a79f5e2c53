// Reading a whole file through the Windows API: other programs may read it meanwhile, but not
// write it. A device or a pipe is refused with ERROR_INVALID_FUNCTION's reason.
#include "WholeFile.h"

#include "Failure.h"
#include "FileHandle.h"
#include "FileText.h"
#include "Texts.h"
#include "WideText.h"

#include <windows.h>

namespace kisera {

std::string WholeFile::read(const std::string& path, std::size_t limit)
{
    const auto cannotOpen = [&](DWORD error) {
        return Failure(FileText::cannotOpen(FileText::fullPath(path), static_cast<int>(error)));
    };
    // A folder does not open without backup semantics (access denied); a device or a pipe opens,
    // and is refused by its type before anything waits on it.
    const FileHandle file(::CreateFileW(WideText::fromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        throw cannotOpen(::GetLastError());
    if (::GetFileType(file.get()) != FILE_TYPE_DISK)
        throw cannotOpen(ERROR_INVALID_FUNCTION);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size))
        throw Failure(std::string(text::ReadError));
    if (static_cast<unsigned long long>(size.QuadPart) > limit)
        throw cannotOpen(ERROR_FILE_TOO_LARGE);

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr))
            throw Failure(std::string(text::ReadError));
        if (n == 0)
            break;
        if (bytes.size() + n > limit) // a file that grows while it is read is held to the same limit
            throw cannotOpen(ERROR_FILE_TOO_LARGE);
        bytes.append(buffer, n);
    }
    return bytes;
}

} // namespace kisera
