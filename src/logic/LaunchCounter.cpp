// The launch counter.
#include "LaunchCounter.h"

#include "Failure.h"
#include "FileText.h"
#include "IntegerText.h"
#include "LineList.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace kisera {

LaunchCounter::LaunchCounter(std::string path, FileCalls calls)
    : path_(std::move(path)), calls_(calls)
{
}

std::string LaunchCounter::readAll(const std::string& fullPath) const
{
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw Failure(FileText::cannotOpen(fullPath, errno));
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            throw Failure(FileText::ReadError);
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::int32_t LaunchCounter::update()
{
    const std::string fullPath = FileText::fullPath(path_);
    LineList list = LineList::parse(readAll(fullPath));
    if (list.lines.empty())
        throw Failure("リストのインデックスが範囲を超えています (0)");
    const auto count = IntegerText::parse(list.lines.front());
    if (!count)
        throw Failure("'" + list.lines.front() + "' は整数ではありません");
    const auto next = static_cast<std::int32_t>(static_cast<std::uint32_t>(*count) + 1u);
    list.lines.front() = std::to_string(next);
    SaveFile::replace(path_, list.serialise(), calls_);
    return next;
}

} // namespace kisera
