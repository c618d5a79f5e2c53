// The file failure texts shared by the counter and the picture loading.
#include "FileText.h"

#include "SystemReason.h"
#include "Texts.h"

#include <algorithm>
#include <filesystem>

namespace kisera {

std::string FileText::cannotOpen(const std::string& fullPath, int error)
{
    return text::cannotOpen(fullPath, SystemReason::of(error));
}

std::string FileText::cannotCreate(const std::string& fullPath, int error)
{
    return text::cannotCreate(fullPath, SystemReason::of(error));
}

std::string FileText::fullPath(const std::string& path)
{
    // Through char8_t, so that the path is taken as UTF-8 wherever the system's own narrow
    // encoding is another (Windows' code page).
    const std::u8string utf8(path.begin(), path.end());
    std::error_code ignored; // falls back to the path as given if the cwd is gone
    const auto absolute = std::filesystem::absolute(std::filesystem::path(utf8), ignored);
    if (absolute.empty())
        return path;
    const std::u8string full = absolute.lexically_normal().u8string();
    return std::string(full.begin(), full.end());
}

std::string FileText::nativePath(const std::string& path)
{
    std::string native = path;
    if constexpr (std::filesystem::path::preferred_separator == '/')
        std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

} // namespace kisera
