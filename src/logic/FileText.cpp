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
    std::error_code ignored; // falls back to the path as given if the cwd is gone
    const auto absolute = std::filesystem::absolute(path, ignored);
    return absolute.empty() ? path : absolute.lexically_normal().string();
}

std::string FileText::nativePath(const std::string& path)
{
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

} // namespace kisera
