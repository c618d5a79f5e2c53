// Replacing a small file whole: either the old contents or the new ones survive a crash.
#pragma once

#include "FileCalls.h"

#include <string>
#include <string_view>

namespace kisera {

class SaveFile {
public:
    // Writes `bytes` to a new file beside the target, flushes it to the disk and only then
    // renames it over the target, so that a crash leaves the old contents or the new; where no
    // new file can be made beside it, the target is rewritten in place and flushed (each side's
    // SaveFile.cpp says how, and what it keeps of the old file). `calls` are the system's, or a
    // test's that fail on purpose.
    //
    // Throws Failure: the creation text when `path` is read-only (no write bit at all, as for a
    // read-only attribute, or refused by the system) or can be neither replaced nor rewritten;
    // the write-error text when writing or flushing fails. On a failure before the target is
    // opened for writing it is untouched and no new file is left.
    static void replace(const std::string& path, std::string_view bytes,
                        const FileCalls& calls = FileCalls::system());
};

} // namespace kisera
