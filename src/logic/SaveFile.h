// Replacing a small file whole: either the old contents or the new ones survive a crash.
#pragma once

#include "FileCalls.h"

#include <string>
#include <string_view>

namespace kisera {

class SaveFile {
public:
    // Writes `bytes` to a new file beside the target, flushes it to the disk and only then
    // renames it over the target. `calls` are the system's, or a test's that fail on purpose.
    //
    // On Windows the new file is ".<name>.saving" beside the target (removed by the next save
    // if a kill leaves it), moved over the target write-through; a folder in the target's place, the
    // read-only attribute and a file another program holds without sharing are refused before it
    // is made; a folder that takes no new file has the target rewritten in place and flushed.
    //
    // On POSIX the save keeps the old file's permissions, and its owner and
    // group where the system lets us. When `path` is a symbolic link the target is the file
    // it leads to, and the link stays a link.
    //
    // The new file has no name while it is written (O_TMPFILE); it is named
    // ".<name>.saving" beside the target only for the moment between being linked and
    // renamed, or for the whole write on a file system without O_TMPFILE. A name left by a
    // save that was killed is removed by the next save, so nothing accumulates.
    //
    // A file system that cannot store a mode or an owner (FAT, exFAT, NTFS through FUSE, CIFS)
    // refuses to set them (ENOSYS, EPERM, EOPNOTSUPP): the file is saved all the same.
    //
    // When no new file can be made beside the target (a folder the player may not write
    // to) but the target itself may be written, it is rewritten in place and flushed. A new
    // text of the old length is written over only the bytes that change (a count going from
    // 8 to 9 is one byte: a kill leaves the old text or the new); any other in one write
    // call, which a kill can still cut short in a long file. Its space is reserved first where
    // the file system can (so a full disk is found before a byte is overwritten). The file is
    // read back after the flush, past the system's cache: a file system that reports a write it
    // did not keep (as some FUSE file systems do) gives the write error now, not a lost count
    // at the next start.
    //
    // A file system that refuses to rename over an existing name (EEXIST) has the target
    // rewritten in place the same way, and the new file removed.
    //
    // Throws Failure (both systems): the creation text when `path` is read-only (no write bit at all, as
    // for a read-only attribute, or refused by the system) or can be neither replaced nor
    // rewritten; the write-error text when writing or flushing fails. On a failure before
    // the target is opened for writing it is untouched and no new file is left.
    static void replace(const std::string& path, std::string_view bytes,
                        const FileCalls& calls = FileCalls::system());
};

} // namespace kisera
