// The launch counter.
#include "LaunchCounter.h"

#include "Failure.h"
#include "IntegerText.h"
#include "LineList.h"
#include "WholeFile.h"

#include <utility>

namespace kisera {

LaunchCounter::LaunchCounter(std::string path, FileCalls calls)
    : path_(std::move(path)), calls_(calls)
{
}

std::int32_t LaunchCounter::update()
{
    LineList list = LineList::parse(WholeFile::read(path_));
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
