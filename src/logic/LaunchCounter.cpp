// The launch counter.
#include "LaunchCounter.h"

#include "Failure.h"
#include "FolderLock.h"
#include "IntegerText.h"
#include "LineList.h"
#include "PlayerText.h"
#include "Texts.h"
#include "WholeFile.h"

#include <utility>

namespace kisera {

LaunchCounter::LaunchCounter(std::string path, FileCalls calls)
    : path_(std::move(path)), calls_(calls)
{
}

std::int32_t LaunchCounter::update()
{
    const FolderLock turn(path_); // from the read to the rename: no other start reads this count
    LineList list = LineList::parse(WholeFile::read(path_, SizeLimit));
    // An empty list has no front line to parse, so this test must precede the uses of front()
    // below.
    if (list.lines.empty())
        throw Failure(text::indexOutOfRange(0));
    const auto count = IntegerText::parse(list.lines.front());
    if (!count)
        throw Failure(text::notAnInteger(PlayerText::decode(list.lines.front())));
    // Added as unsigned because signed overflow is undefined: 2147483647 is followed by
    // -2147483648.
    const auto next = static_cast<std::int32_t>(static_cast<std::uint32_t>(*count) + 1u);
    // Only the first line is replaced; later lines stay in the list that is saved.
    list.lines.front() = std::to_string(next);
    SaveFile::replace(path_, list.serialise(), calls_);
    return next;
}

} // namespace kisera
